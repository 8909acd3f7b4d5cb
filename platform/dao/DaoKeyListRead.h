#pragma once
// BackgroundKeyRead: the key list of a keyed record set read on a read-only connection beside
// the record set's own, in a thread of its own, so that a list can show the first screen of a
// long sorted list (read with a LIMIT on the record set's own connection) while the rest of the
// keys is read. The connection is the file's kept reader (ReadConnectionKeeper), given back when
// the read ended. The read sees what the file holds when it begins, which is at least as new as
// the first screen's read. Ending the object stops a read that still runs and waits for its
// thread; the end callback is then never called.
#include "platform/jet/BackgroundWork.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dao {

class ReadConnectionKeeper;

class BackgroundKeyRead {
public:
    // Starts reading the first column of `sql` (the SQLite text of a key query, its ?1, ?2...
    // bound to `parameters`) through a connection of `connections`. `onEnd` is called in the
    // reading thread once the read ended, whether it succeeded or not.
    BackgroundKeyRead(std::shared_ptr<ReadConnectionKeeper> connections, std::string sql,
                      std::vector<int64_t> parameters, std::function<void()> onEnd);

    // Whether the read has ended.
    bool HasEnded() const { return work_.HasEnded(); }
    // Waits for the end of the read; true with every key in `keys` when it succeeded, false when
    // it could not be read there (the file refused a second connection, the statement named
    // what only the record set's own connection sees). The keys are handed over once.
    bool Wait(std::vector<int64_t>& keys);

private:
    using Keys = std::optional<std::vector<int64_t>>;
    jet::BackgroundWork<Keys> work_;
};

} // namespace dao
