#pragma once
// The parts an application object is assembled from, each found by its own type: the assembled
// object attaches every part it holds, and the code of a subsystem finds its part of the
// current object through the accessor declared in the part's own header (AfxGetItemApp() and
// the like). The table names no part, so it serves the parts of every layer above it.
#include <typeindex>
#include <utility>
#include <vector>

class AppParts {
public:
    // The table becomes the current one; it stays current until a newer one is made or it ends.
    AppParts();
    ~AppParts();
    AppParts(const AppParts&) = delete;
    AppParts& operator=(const AppParts&) = delete;

    // Makes `part` the one answered for its type, replacing an earlier one.
    template <class Part>
    void Attach(Part& part) {
        Put(std::type_index(typeid(Part)), &part);
    }
    // The type's part is answered as null from then on.
    template <class Part>
    void Detach() {
        Put(std::type_index(typeid(Part)), nullptr);
    }
    // The part attached for the type; null when none is.
    template <class Part>
    Part* Find() const {
        return static_cast<Part*>(Get(std::type_index(typeid(Part))));
    }

    // The table of the application object of the run: the most recently made one that still
    // exists; null when there is none.
    static AppParts* Current();

private:
    void Put(std::type_index type, void* part);
    void* Get(std::type_index type) const;

    std::vector<std::pair<std::type_index, void*>> m_parts;
};

// The part of the current application object; null without one or while it lacks the part.
template <class Part>
Part* CurrentAppPart() {
    AppParts* parts = AppParts::Current();
    return parts ? parts->Find<Part>() : nullptr;
}
