#pragma once
// Small helpers of the data-file tests: running SQLite's own SQL on a connection, reading whole
// files, and running a piece of work in a child process that ends without closing anything
// (a crash, as far as the files are concerned).
#include "platform/jet/JetEngine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace filetest {

inline void Exec(jet::Connection& c, const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(c.Handle(), sql.c_str(), nullptr, nullptr, &message);
    const std::string text = message ? message : "";
    sqlite3_free(message);
    ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << text;
}

inline std::string QueryText(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
        text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return text;
}

inline long long QueryNumber(jet::Connection& c, const std::string& sql) {
    return std::stoll("0" + QueryText(c.Handle(), sql));
}

inline bool Exists(const wxString& path) {
    struct stat st;
    return ::stat(path.utf8_string().c_str(), &st) == 0;
}

inline std::string ReadAll(const wxString& path) {
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const wxString& path, const std::string& bytes) {
    std::ofstream out(path.utf8_string(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline long long FileSize(const wxString& path) {
    struct stat st;
    return ::stat(path.utf8_string().c_str(), &st) == 0 ? st.st_size : -1;
}

// Runs `work` in a child process that then ends at once, closing nothing; answers its exit code
// (0 when the work ran to its end).
inline int RunAndCrash(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            work();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Jet's error number of an open, 0 when it succeeds.
inline long OpenError(const wxString& path, const jet::OpenOptions& options = jet::OpenOptions()) {
    try {
        jet::Connection::Open(path, options);
        return 0;
    } catch (const jet::Error& e) {
        return e.Number();
    }
}

inline jet::OpenOptions WithPassword(const wxString& password) {
    jet::OpenOptions options;
    options.password = password;
    return options;
}

inline jet::OpenOptions Creating(const wxString& password = wxString()) {
    jet::OpenOptions options;
    options.create = true;
    options.password = password;
    return options;
}

} // namespace filetest
