/*
 * Turns paths of child indexes into objects of the project tree and back. ChildrenOf sets the
 * numbering that the other functions rely on, so a change to its order changes the meaning of
 * every stored path.
 */
#include "platform/reportlib/designer/ObjectPath.h"

namespace reportdesigner {

using reportlib::ProjectObject;

std::vector<ProjectObject*> ChildrenOf(const ProjectObject& object) {
    std::vector<ProjectObject*> children;
    for (const auto& [name, member] : object.members)
        children.push_back(member.get());
    for (const auto& item : object.items)
        children.push_back(item.get());
    return children;
}

ProjectObject* Resolve(const ProjectObject& root, const ObjectPath& path) {
    auto* object = const_cast<ProjectObject*>(&root);
    for (int step : path) {
        const auto children = ChildrenOf(*object);
        if (step < 0 || size_t(step) >= children.size())
            return nullptr;
        object = children[size_t(step)];
    }
    return object;
}

// Searches depth first and compares addresses, not contents. Steps are appended to path, so the
// caller passes it empty; a failed branch takes its step off again.
bool PathOf(const ProjectObject& root, const ProjectObject* target, ObjectPath& path) {
    if (&root == target)
        return true;
    const auto children = ChildrenOf(root);
    for (size_t i = 0; i < children.size(); ++i) {
        path.push_back(int(i));
        if (PathOf(*children[i], target, path))
            return true;
        path.pop_back();
    }
    return false;
}

// Tries each prefix of the path from the root down; a deeper match replaces an earlier one, which
// leaves the nearest.
ProjectObject* EnclosingOfType(const ProjectObject& root, const ObjectPath& path, const wxString& type) {
    ProjectObject* found = nullptr;
    for (size_t length = 0; length <= path.size(); ++length) {
        ProjectObject* object = Resolve(root, ObjectPath(path.begin(), path.begin() + long(length)));
        if (object && object->type == type)
            found = object;
    }
    return found;
}

bool ListEntryOf(const ProjectObject& root, const ObjectPath& path, ProjectObject*& list, int& index) {
    if (path.empty())
        return false;
    ProjectObject* parent = Resolve(root, ObjectPath(path.begin(), path.end() - 1));
    if (!parent || !parent->isList)
        return false;
    // Members come first in a path: with 2 members, a last step of 3 is entry 1, and a step of 1
    // is a member and fails.
    index = path.back() - int(parent->members.size());
    if (index < 0 || size_t(index) >= parent->items.size())
        return false;
    list = parent;
    return true;
}

} // namespace reportdesigner
