#pragma once
// Where an object lies in a project's tree, as the designer keeps its selection across undo and
// redo (which replace every object): the index of each step among its parent's children, the
// members first, in their order, then the entries of a list.
#include "platform/reportlib/ProjectModel.h"

#include <vector>

namespace reportdesigner {

using ObjectPath = std::vector<int>;

// The children of an object in path order.
std::vector<reportlib::ProjectObject*> ChildrenOf(const reportlib::ProjectObject& object);
// The object at the path, or null when the path leads nowhere (the root for an empty path).
reportlib::ProjectObject* Resolve(const reportlib::ProjectObject& root, const ObjectPath& path);
// The path of an object of the tree; false when it is not in the tree.
bool PathOf(const reportlib::ProjectObject& root, const reportlib::ProjectObject* target, ObjectPath& path);
// The nearest object on the way from the root to the target (the target itself included) of
// one of the types, or null.
reportlib::ProjectObject* EnclosingOfType(const reportlib::ProjectObject& root, const ObjectPath& path,
                                          const wxString& type);
// The list that holds the object and its index in it; false for an object that is no list entry.
bool ListEntryOf(const reportlib::ProjectObject& root, const ObjectPath& path,
                 reportlib::ProjectObject*& list, int& index);

} // namespace reportdesigner
