#include "platform/dao/DaoKeyListRead.h"

#include "platform/dao/DaoReadConnectionKeeper.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/JetStatement.h"

namespace dao {

namespace {

// The keys of `sql` read through `connection`; none when it could not be read there (the record
// set then reads the keys itself). What a stopped read returns, the work's end replaces.
std::optional<std::vector<int64_t>> KeysThrough(jet::Connection& connection, const std::string& sql,
                                                const std::vector<int64_t>& parameters, jet::WorkStop& stop) {
    const jet::WorkStop::ReadGuard reading = stop.Reading(connection.Handle());
    if (!reading)
        return std::nullopt;
    try {
        jet::Statement statement(connection.Handle(), sql);
        for (size_t i = 0; i < parameters.size(); ++i)
            statement.BindInt64(static_cast<int>(i + 1), parameters[i]);
        std::vector<int64_t> read;
        // The stop is also looked at before the first step (which sorts) and now and then after:
        // an interrupt given while no statement ran is lost at the next step.
        for (size_t row = 0;; ++row) {
            if (row % 4096 == 0 && stop.Requested())
                break;
            if (!statement.Step())
                break;
            read.push_back(statement.ColumnInt64(0));
        }
        return read;
    } catch (...) {
        // Interrupted, not readable here or out of memory: no keys, and the connection, whose
        // statement is finished, serves the next read.
        return std::nullopt;
    }
}

// The same through a connection of `connections`, given back afterwards.
std::optional<std::vector<int64_t>> ReadKeys(ReadConnectionKeeper& connections, const std::string& sql,
                                             const std::vector<int64_t>& parameters, jet::WorkStop& stop) {
    std::unique_ptr<jet::Connection> connection = connections.Take();
    std::optional<std::vector<int64_t>> keys = KeysThrough(*connection, sql, parameters, stop);
    connections.GiveBack(std::move(connection));
    return keys;
}

} // namespace

BackgroundKeyRead::BackgroundKeyRead(std::shared_ptr<ReadConnectionKeeper> connections, std::string sql,
                                     std::vector<int64_t> parameters, std::function<void()> onEnd)
    : work_([connections = std::move(connections), sql = std::move(sql), parameters = std::move(parameters)](
                jet::WorkStop& stop) { return ReadKeys(*connections, sql, parameters, stop); },
            std::nullopt, std::move(onEnd)) {}

bool BackgroundKeyRead::Wait(std::vector<int64_t>& keys) {
    Keys taken = work_.Take();
    if (!taken)
        return false;
    keys = std::move(*taken);
    return true;
}

} // namespace dao
