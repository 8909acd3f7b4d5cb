/*
 * Turns Jet's CREATE, ALTER and DROP statements into SQLite schema changes on an open connection.
 * IsJetDdl decides whether a statement belongs here, and ExecuteDdl picks the parser's error
 * number and hands the tokens to one function per statement. Those functions parse to the end of
 * the text before touching the schema, then work inside a Savepoint, so a failing step undoes the
 * earlier ones; renaming a column goes to SQLite as written. Changes that SQLite's ALTER TABLE
 * cannot make go through RebuildTable, which copies the rows into a new table. Primary indexes are
 * recorded in a table of the layer's own, and that record has to follow every drop and rename
 * here.
 */
#include "platform/jet/JetDdl.h"

#include "platform/jet/JetCatalog.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetStatement.h"
#include "platform/jet/JetTokenizer.h"
#include "platform/jet/JetTranslator.h"

#include <sqlite3.h>

namespace jet {

namespace {

// SQLite names the failed CHECK in its error message, so this name lets an overlong text be told
// apart from other constraint failures.
const char* const kWidthConstraint = "_stowly_width";
// The working name of a table while it is being rebuilt; the layer's prefix keeps it out of the
// user tables.
const char* const kRebuildTable = "_stowly_rebuild";

// Runs SQL that returns no rows the caller needs and throws on failure. The message is freed
// before the check because the error is built from the connection's own state, so nothing leaks
// when it throws.
void Exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throw ErrorFromSqlite(db, sqlite3_extended_errcode(db), sql);
}

// The rows of a one-column query as texts.
std::vector<std::string> Texts(sqlite3* db, const std::string& sql, const std::string& arg = std::string()) {
    // All rows are collected before returning, which ends the query. Callers can therefore drop or
    // create schema objects while looping over the result, which SQLite would refuse with a read
    // still open on them.
    std::vector<std::string> out;
    Statement statement(db, sql);
    // An empty argument is not bound, so a query with ?1 needs a non-empty one.
    if (!arg.empty())
        statement.BindText(1, arg);
    while (statement.Step())
        out.push_back(statement.ColumnUtf8(0));
    return out;
}

// A savepoint that rolls back unless committed, so a failing step of a DDL statement leaves the
// schema as it was, inside or outside the caller's transaction.
class Savepoint {
public:
    // Outside a transaction SQLite opens one for the savepoint, and releasing it commits; inside
    // one, the caller's transaction stays open and decides in the end.
    explicit Savepoint(sqlite3* db) : db_(db) { Exec(db_, "SAVEPOINT _stowly_ddl"); }
    ~Savepoint() {
        // Reached without Commit when an exception unwinds the scope. ROLLBACK TO undoes the
        // changes but leaves the savepoint on the stack, so RELEASE has to follow. Both bypass
        // Exec, because throwing from a destructor during unwinding would end the program.
        if (!done_) {
            sqlite3_exec(db_, "ROLLBACK TO _stowly_ddl", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "RELEASE _stowly_ddl", nullptr, nullptr, nullptr);
        }
        // Needed after success and after rollback alike: the primary-index records can change
        // without the schema version showing it.
        InvalidateCatalog(db_);
    }
    void Commit() {
        // Marked done after the release, so that if the release itself fails the destructor still
        // rolls back.
        Exec(db_, "RELEASE _stowly_ddl");
        done_ = true;
    }

private:
    sqlite3* db_;
    bool done_ = false;
};

// Names are UTF-8 in the tokens and in SQLite, while the catalog and the errors take wxString.
wxString Wx(const std::string& s) {
    return wxString::FromUTF8(s);
}

// Reads the significant tokens of one statement.
class Parser {
public:
    // The error number says which kind of statement is being read; Fail reports it for whatever
    // the grammar does not accept. Trailing semicolons are removed so that AtEnd and ExpectEnd
    // need not know about them.
    Parser(const std::string& sql, long syntaxError)
        : tokens_(SignificantTokens(sql)), syntaxError_(syntaxError) {
        while (!tokens_.empty() && tokens_.back().IsPunct(";"))
            tokens_.pop_back();
    }
    bool AtEnd() const { return pos_ >= tokens_.size(); }
    // Past the last token this gives an empty Space token, so callers can test the next token
    // without checking for the end first. The reference stays valid for the parser's lifetime,
    // since the token list does not change after construction.
    const Token& Peek(size_t ahead = 0) const {
        static const Token none{Token::Space, ""};
        return pos_ + ahead < tokens_.size() ? tokens_[pos_ + ahead] : none;
    }
    const Token& Next() {
        const Token& t = Peek();
        ++pos_;
        return t;
    }
    // Consumes the token on a match and leaves the position alone otherwise, so alternatives can
    // be tried one after another.
    bool Accept(const char* word) {
        if (Peek().IsWord(word)) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool AcceptPunct(const char* p) {
        if (Peek().IsPunct(p)) {
            ++pos_;
            return true;
        }
        return false;
    }
    void Expect(const char* word) {
        if (!Accept(word))
            Fail();
    }
    void ExpectPunct(const char* p) {
        if (!AcceptPunct(p))
            Fail();
    }
    std::string Name() {
        if (!Peek().IsName())
            Fail();
        return Next().NameText();
    }
    void ExpectEnd() {
        if (!AtEnd())
            Fail();
    }
    // Names the token the parser stopped at, or an empty text when the statement ended too early.
    [[noreturn]] void Fail() const {
        throw SyntaxError(syntaxError_, AtEnd() ? wxString() : Wx(Peek().text));
    }
    long SyntaxNumber() const { return syntaxError_; }

private:
    std::vector<Token> tokens_;
    size_t pos_ = 0;
    long syntaxError_;
};

// A column as the DDL states it. The key flags do not reach ColumnSql; the callers that honour
// them turn them into separate indexes through AddIndex.
struct ColumnDef {
    std::string name;
    TypeSpec spec;
    bool notNull = false;
    // SQL text placed after DEFAULT as it stands; empty means no default.
    std::string defaultSql;
    bool primaryKey = false;
    bool unique = false;
    // Names the index made for PRIMARY KEY or UNIQUE on this column; when empty, the caller picks
    // a name.
    std::string constraintName;
};

// Reads a name, a type and then the options in any order, stopping before a comma or closing
// parenthesis that belongs to the caller's list. Nothing is checked against the database here.
ColumnDef ParseColumnDef(Parser& p) {
    ColumnDef c;
    c.name = p.Name();
    if (p.Peek().kind != Token::Word)
        throw SyntaxError(kErrSyntaxInFieldDefinition, Wx(c.name));
    std::string typeText = p.Next().text;
    // The width arrives as separate tokens and is joined again for ParseTypeName: TEXT, (, 50, )
    // becomes "TEXT(50)". One number is accepted between the parentheses.
    if (p.Peek().IsPunct("(")) {
        p.Next();
        if (p.Peek().kind != Token::Number)
            throw SyntaxError(kErrSyntaxInFieldDefinition, Wx(c.name));
        typeText += "(" + p.Next().text + ")";
        p.ExpectPunct(")");
    }
    if (!ParseTypeName(typeText, c.spec))
        throw SyntaxError(kErrSyntaxInFieldDefinition, Wx(typeText));
    while (!p.AtEnd() && !p.Peek().IsPunct(",") && !p.Peek().IsPunct(")")) {
        if (p.Accept("NOT")) {
            p.Expect("NULL");
            c.notNull = true;
        } else if (p.Accept("NULL")) {
        } else if (p.Accept("DEFAULT")) {
            // A sign is a token of its own, so DEFAULT -5 is put together from "-" and "5".
            if (p.Peek().IsPunct("-") || p.Peek().IsPunct("+"))
                c.defaultSql = p.Next().text;
            if (p.AtEnd() || p.Peek().IsPunct(",") || p.Peek().IsPunct(")"))
                throw SyntaxError(kErrSyntaxInFieldDefinition, Wx(c.name));
            const Token& value = p.Next();
            double date = 0;
            // Jet stores True as -1, not 1, so the default must be written that way to equal the
            // values the rows hold.
            if (value.IsWord("TRUE") || value.IsWord("YES"))
                c.defaultSql += "-1";
            else if (value.IsWord("FALSE") || value.IsWord("NO"))
                c.defaultSql += "0";
            else if (value.kind == Token::DateLiteral &&
                     ParseDateLiteral(value.text.substr(1, value.text.size() - 2), date))
                c.defaultSql += DateNumberSql(date);
            else
                c.defaultSql += value.text;
        } else if (p.Accept("CONSTRAINT")) {
            // Holds the name until a key word follows: CONSTRAINT pk PRIMARY KEY gives an index
            // called pk.
            c.constraintName = p.Name();
        } else if (p.Accept("PRIMARY")) {
            p.Expect("KEY");
            c.primaryKey = true;
        } else if (p.Accept("UNIQUE")) {
            c.unique = true;
        } else if (p.Accept("WITH")) {
            // The compression option is accepted and has no effect on the stored column.
            if (!p.Accept("COMPRESSION") && !p.Accept("COMP"))
                throw SyntaxError(kErrSyntaxInFieldDefinition, Wx(c.name));
        } else {
            throw SyntaxError(kErrSyntaxInFieldDefinition, Wx(p.Peek().text));
        }
    }
    return c;
}

// The SQLite definition of a Jet column: the AutoNumber as the table's row key, text columns
// case-insensitive and held to their width.
std::string ColumnSql(const ColumnDef& c) {
    const std::string name = QuoteName(c.name);
    // SQLite allows AUTOINCREMENT on an INTEGER PRIMARY KEY and nowhere else, so the counter
    // becomes the row key whether or not the DDL calls it a key. A default given for it is
    // dropped.
    if (c.spec.counter)
        return name + " INTEGER PRIMARY KEY AUTOINCREMENT" + (c.notNull ? " NOT NULL" : "");
    std::string sql = name + " " + DeclaredType(c.spec);
    if (c.notNull)
        sql += " NOT NULL";
    if (!c.defaultSql.empty())
        sql += " DEFAULT " + c.defaultSql;
    if (IsTextType(c.spec.type))
        sql += " COLLATE NOCASE";
    // SQLite does not enforce a declared width, so a CHECK does. For a column Code of width 50 it
    // reads length("Code") <= 50, which counts characters, not bytes, and lets NULL through.
    if (c.spec.type == FieldType::Text)
        sql += std::string(" CONSTRAINT ") + QuoteName(kWidthConstraint) + " CHECK (length(" + name +
               ") <= " + std::to_string(c.spec.size) + ")";
    return sql;
}

// The names of a parenthesised column list; `descending`, when given, gets whether each column
// is marked DESC.
std::vector<std::string> ParseColumnList(Parser& p, std::vector<bool>* descending = nullptr) {
    std::vector<std::string> names;
    p.ExpectPunct("(");
    do {
        names.push_back(p.Name());
        // A column with neither word, or with ASC, yields false, so the flags line up one to one
        // with the names.
        const bool desc = !p.Accept("ASC") && p.Accept("DESC");
        if (descending)
            descending->push_back(desc);
    } while (p.AcceptPunct(","));
    p.ExpectPunct(")");
    return names;
}

// The table's name as stored, or the error Jet gives for a missing one.
std::string ExistingTable(sqlite3* db, const std::string& table) {
    const wxString canonical = CanonicalTableName(db, Wx(table));
    if (canonical.empty())
        throw TableOrConstraintNotFoundError();
    return canonical.utf8_string();
}

// The column that is the table's row key (an INTEGER PRIMARY KEY), empty when there is none.
std::string RowKeyColumn(sqlite3* db, const std::string& table) {
    // Texts reads one column, so name and type travel together with a character 1 between them and
    // are split again below.
    const std::vector<std::string> keys =
        Texts(db, "SELECT name || char(1) || type FROM pragma_table_info(?1) WHERE pk > 0", table);
    // More than one key column makes a composite key, which SQLite keeps as a separate index and
    // not as the row key.
    if (keys.size() != 1)
        return std::string();
    const size_t sep = keys[0].find('\1');
    // The declared type has to be exactly INTEGER; SQLite does not make a column declared INT
    // PRIMARY KEY an alias of the rowid.
    if (!EqualsNoCaseAscii(keys[0].substr(sep + 1), "INTEGER"))
        return std::string();
    return keys[0].substr(0, sep);
}

// Stores which index is primary, creating the record table on first use. Its key ignores ASCII
// case or more, depending on the connection's NOCASE, so a table has one record however its name
// is spelled, and a new record replaces the old one.
void RecordPrimary(sqlite3* db, const std::string& table, const std::string& index) {
    Exec(db, std::string("CREATE TABLE IF NOT EXISTS ") + kPrimaryKeysTable +
                 " (table_name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, index_name TEXT NOT NULL COLLATE "
                 "NOCASE)");
    Exec(db, std::string("INSERT OR REPLACE INTO ") + kPrimaryKeysTable +
                 " (table_name, index_name) VALUES (" + QuoteString(table) + ", " + QuoteString(index) + ")");
    InvalidateCatalog(db);
}

void ForgetPrimary(sqlite3* db, const std::string& table) {
    // The record table exists once a first primary index has been recorded; before that there is
    // nothing to forget, and a DELETE would fail.
    if (Texts(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1", kPrimaryKeysTable)
            .empty())
        return;
    Exec(db, std::string("DELETE FROM ") + kPrimaryKeysTable + " WHERE table_name = " + QuoteString(table));
    InvalidateCatalog(db);
}

// Creates Jet index `index` of `table`. A primary index on the row key is the row key itself and
// is only recorded.
void AddIndex(sqlite3* db, const std::string& table, const std::string& index,
              const std::vector<std::string>& columns, bool unique, bool primary,
              const std::vector<bool>& descending = {}) {
    // The checks come before any change, so a duplicate index name, a second primary index or an
    // unknown column raises Jet's error instead of SQLite's.
    for (const IndexInfo& existing : TableIndexes(db, Wx(table)))
        if (existing.name.CmpNoCase(Wx(index)) == 0)
            throw IndexExistsError(Wx(table), Wx(index));
    if (primary && !PrimaryIndexName(db, Wx(table)).empty())
        throw Error(kErrPrimaryKeyExists, "Primary key already exists.");
    ColumnInfo info;
    for (const std::string& c : columns)
        if (!FindColumn(db, Wx(table), Wx(c), info))
            throw NoSuchFieldError(Wx(c), Wx(table));
    const std::string rowKey = RowKeyColumn(db, table);
    // Building a unique index here would duplicate the row key. A primary index on other columns,
    // or on the row key together with more columns, does get an index of its own.
    if (!(primary && columns.size() == 1 && !rowKey.empty() && EqualsNoCaseAscii(rowKey, columns[0]))) {
        // Index names are unique across a SQLite database but only within a table in Jet, so the
        // table's name becomes part of the stored name.
        std::string sql = std::string("CREATE ") + (unique || primary ? "UNIQUE " : "") + "INDEX " +
                          QuoteName(ScopedIndexName(table, index)) + " ON " + QuoteName(table) + " (";
        // The descending list may be shorter than the column list or empty; columns beyond its end
        // sort ascending.
        for (size_t i = 0; i < columns.size(); ++i)
            sql += (i ? ", " : "") + QuoteName(columns[i]) +
                   (i < descending.size() && descending[i] ? " DESC" : "");
        Exec(db, sql + ")");
    }
    if (primary)
        RecordPrimary(db, table, index);
}

// Drops Jet index `index` of `table`; false when the table has no such index.
bool DropIndex(sqlite3* db, const std::string& table, const std::string& index) {
    for (const IndexInfo& existing : TableIndexes(db, Wx(table))) {
        if (existing.name.CmpNoCase(Wx(index)) != 0)
            continue;
        // An empty name means the primary index is the row key itself: only its record goes, and
        // the column stays the row key.
        if (!existing.sqliteName.empty())
            Exec(db, "DROP INDEX " + QuoteName(existing.sqliteName.utf8_string()));
        if (existing.primary)
            ForgetPrimary(db, table);
        InvalidateCatalog(db);
        return true;
    }
    return false;
}

// A table constraint: [CONSTRAINT name] PRIMARY KEY (cols) | UNIQUE (cols).
bool ParseTableConstraint(Parser& p, std::string& name, std::vector<std::string>& columns, bool& primary) {
    // Returns false with nothing consumed when the next words start no constraint, so CreateTable
    // can read the same tokens as a column. Once CONSTRAINT has been read, a key word must follow.
    if (p.Accept("CONSTRAINT"))
        name = p.Name();
    else if (!p.Peek().IsWord("PRIMARY") && !p.Peek().IsWord("UNIQUE"))
        return false;
    if (p.Accept("PRIMARY")) {
        p.Expect("KEY");
        primary = true;
    } else if (p.Accept("UNIQUE")) {
        primary = false;
    } else {
        throw SyntaxError(kErrSyntaxInConstraint, Wx(p.Peek().text));
    }
    columns = ParseColumnList(p);
    // An unnamed primary key is called PrimaryKey; an unnamed UNIQUE (A, B) takes the name of its
    // first column, A.
    if (name.empty())
        name = primary ? "PrimaryKey" : columns.front();
    return true;
}

void CreateTable(sqlite3* db, Parser& p) {
    const std::string table = p.Name();
    if (TableExists(db, Wx(table)))
        throw TableExistsError(Wx(table));
    // Indexes wait until the table exists, since AddIndex looks the columns up in the catalog.
    // This also lets a constraint stand before the columns it names.
    struct PendingIndex {
        std::string name;
        std::vector<std::string> columns;
        bool primary;
    };
    std::vector<PendingIndex> indexes;
    std::vector<std::string> parts;
    p.ExpectPunct("(");
    do {
        std::string name;
        std::vector<std::string> columns;
        bool primary = false;
        if (ParseTableConstraint(p, name, columns, primary)) {
            indexes.push_back({name, columns, primary});
            // In a do-while loop this jumps to the condition, so the comma after a constraint is
            // still consumed.
            continue;
        }
        const ColumnDef c = ParseColumnDef(p);
        parts.push_back(ColumnSql(c));
        // A column marked both PRIMARY KEY and UNIQUE gets a single index, the primary one.
        if (c.primaryKey || c.unique)
            indexes.push_back(
                {c.constraintName.empty() ? (c.primaryKey ? "PrimaryKey" : c.name) : c.constraintName,
                 {c.name},
                 c.primaryKey});
    } while (p.AcceptPunct(","));
    p.ExpectPunct(")");
    p.ExpectEnd();
    // A list made up of constraints alone defines no column and is refused.
    if (parts.empty())
        p.Fail();
    std::string sql = "CREATE TABLE " + QuoteName(table) + " (";
    for (size_t i = 0; i < parts.size(); ++i)
        sql += (i ? ", " : "") + parts[i];
    Savepoint sp(db);
    Exec(db, sql + ")");
    // AddIndex reads the new table's columns through the catalog, which must not answer from
    // before the CREATE TABLE.
    InvalidateCatalog(db);
    for (const PendingIndex& index : indexes)
        AddIndex(db, table, index.name, index.columns, true, index.primary);
    sp.Commit();
}

void CreateIndex(sqlite3* db, Parser& p, bool unique) {
    const std::string index = p.Name();
    p.Expect("ON");
    const std::string table = ExistingTable(db, p.Name());
    std::vector<bool> descending;
    const std::vector<std::string> columns = ParseColumnList(p, &descending);
    bool primary = false;
    if (p.Accept("WITH")) {
        // Takes options after one WITH or after several, as in WITH PRIMARY WITH IGNORE NULL.
        // IGNORE NULL is read and has no effect on the index.
        do {
            if (p.Accept("PRIMARY"))
                primary = true;
            else if (p.Accept("IGNORE"))
                p.Expect("NULL");
            else
                throw SyntaxError(kErrSyntaxInConstraint, Wx(p.Peek().text));
        } while (p.Accept("WITH") || p.Peek().IsWord("PRIMARY") || p.Peek().IsWord("IGNORE"));
    }
    p.ExpectEnd();
    Savepoint sp(db);
    AddIndex(db, table, index, columns, unique, primary, descending);
    sp.Commit();
}

// The parts of a table's definition (columns and table constraints) as the schema holds them.
struct Definition {
    std::vector<std::string> parts;
    std::vector<std::string> columnOfPart; // empty for a table constraint
};

// Splits the stored CREATE TABLE text at its top-level commas, keeping each part as written so
// that a rebuild carries over constraints this layer does not model. The table name must have its
// stored spelling; an unknown one gives an empty definition.
Definition ReadDefinition(sqlite3* db, const std::string& table) {
    const std::vector<std::string> sql =
        Texts(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1", table);
    Definition d;
    if (sql.empty())
        return d;
    const std::vector<Token> tokens = Tokenize(sql[0]);
    int depth = 0;
    std::string current;
    std::string firstName;
    bool first = true;
    for (const Token& t : tokens) {
        // Only the outermost parenthesis is skipped, and the depth goes from 0 to 1 there. In "B"
        // TEXT CHECK (length("B") <= 50) the inner ones take it to 2 and 3, are kept, and bring it
        // back to 1.
        if (t.IsPunct("(") && depth++ == 0)
            continue;
        if (depth == 0)
            continue;
        // A comma at depth 1 ends a part, while one inside a nested list, as in UNIQUE (A, B), is
        // at depth 2 and stays in it. The parenthesis that returns the depth to 0 ends the last
        // part.
        if ((t.IsPunct(")") && --depth == 0) || (t.IsPunct(",") && depth == 1)) {
            d.parts.push_back(current);
            d.columnOfPart.push_back(firstName);
            current.clear();
            firstName.clear();
            first = true;
            if (depth == 0)
                break;
            continue;
        }
        // The first significant token tells a column from a table constraint; for a constraint the
        // name stays empty.
        if (t.IsSignificant() && first) {
            first = false;
            const bool constraint = t.IsWord("CONSTRAINT") || t.IsWord("PRIMARY") || t.IsWord("UNIQUE") ||
                                    t.IsWord("CHECK") || t.IsWord("FOREIGN");
            if (!constraint && t.IsName())
                firstName = t.NameText();
        }
        // Leading blanks are dropped. A comment becomes a space, because the parts are later
        // joined on one line, where a line comment would swallow what follows it.
        if (!current.empty() || t.IsSignificant())
            current += t.kind == Token::Comment ? " " : t.text;
    }
    return d;
}

// Rebuilds the table with new parts; `targets` receive `sources` (SQL expressions over the old
// table) for every row in the order of the rows.
void RebuildTable(sqlite3* db, const std::string& table, const std::vector<std::string>& parts,
                  const std::vector<std::string>& targets, const std::vector<std::string>& sources) {
    // SQLite creates sqlite_sequence with the first AUTOINCREMENT table, and querying it before
    // then is an error.
    const bool hasSequence =
        !Texts(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'")
             .empty();
    const std::vector<std::string> oldSequence =
        hasSequence ? Texts(db, "SELECT seq FROM sqlite_sequence WHERE name = ?1", table)
                    : std::vector<std::string>();
    // Read now because DROP TABLE takes the table's indexes and triggers with it. Entries without
    // SQL are the automatic indexes of constraints, which the new CREATE TABLE makes again by
    // itself.
    const std::vector<std::string> dependents = Texts(
        db,
        "SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND tbl_name = ?1 AND sql IS NOT "
        "NULL ORDER BY rowid",
        table);
    Exec(db, std::string("DROP TABLE IF EXISTS ") + kRebuildTable);
    std::string create = std::string("CREATE TABLE ") + QuoteName(kRebuildTable) + " (";
    for (size_t i = 0; i < parts.size(); ++i)
        create += (i ? ", " : "") + parts[i];
    Exec(db, create + ")");
    std::string insert = std::string("INSERT INTO ") + QuoteName(kRebuildTable) + " (";
    std::string select = " SELECT ";
    // Targets and sources pair up by position, so both lists need the same length.
    for (size_t i = 0; i < targets.size(); ++i) {
        insert += (i ? ", " : "") + QuoteName(targets[i]);
        select += (i ? ", " : "") + sources[i];
    }
    // Copying in rowid order keeps the order of the rows even where the new table numbers its
    // rowids afresh.
    if (!targets.empty())
        Exec(db, insert + ")" + select + " FROM " + QuoteName(table) + " ORDER BY rowid");
    // The old table has to go before the rename, since its name must be free.
    Exec(db, "DROP TABLE " + QuoteName(table));
    // The legacy rename leaves views and triggers of other tables alone.
    Exec(db, "PRAGMA legacy_alter_table = ON");
    try {
        Exec(db, std::string("ALTER TABLE ") + QuoteName(kRebuildTable) + " RENAME TO " + QuoteName(table));
    } catch (...) {
        sqlite3_exec(db, "PRAGMA legacy_alter_table = OFF", nullptr, nullptr, nullptr);
        throw;
    }
    Exec(db, "PRAGMA legacy_alter_table = OFF");
    // These run after the rename because their text names the table by its final name.
    for (const std::string& sql : dependents)
        Exec(db, sql);
    // Dropping the old table removed its counter, and the copy counts only the rows still present.
    // If the highest remaining number is 9 but 12 had been given out, max(9, 12) keeps 12 and the
    // next row gets 13, so deleted numbers are not used again.
    if (!oldSequence.empty()) {
        Exec(db, "UPDATE sqlite_sequence SET seq = max(seq, " + oldSequence[0] +
                     ") WHERE name = " + QuoteString(table));
        // No row was updated, so the copy left no counter entry for the table, and the old value
        // is inserted instead.
        if (sqlite3_changes(db) == 0)
            Exec(db, "INSERT INTO sqlite_sequence (name, seq) VALUES (" + QuoteString(table) + ", " +
                         oldSequence[0] + ")");
    }
    InvalidateCatalog(db);
}

std::vector<std::string> ColumnNames(sqlite3* db, const std::string& table) {
    std::vector<std::string> names;
    for (const ColumnInfo& c : TableColumns(db, Wx(table)))
        names.push_back(c.name.utf8_string());
    return names;
}

std::vector<std::string> Quoted(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& n : names)
        out.push_back(QuoteName(n));
    return out;
}

void AddColumn(sqlite3* db, const std::string& table, Parser& p) {
    const ColumnDef c = ParseColumnDef(p);
    p.ExpectEnd();
    ColumnInfo existing;
    if (FindColumn(db, Wx(table), Wx(c.name), existing))
        throw FieldExistsError(Wx(c.name), Wx(table));
    Savepoint sp(db);
    // SQLite's ADD COLUMN cannot add a primary key, so an AutoNumber needs a rebuild.
    if (c.spec.counter) {
        // A new AutoNumber numbers the rows there are, in their order.
        Definition d = ReadDefinition(db, table);
        d.parts.push_back(ColumnSql(c));
        std::vector<std::string> names = ColumnNames(db, table);
        std::vector<std::string> sources = Quoted(names);
        names.push_back(c.name);
        // Rows with rowids 3, 7 and 9 receive the numbers 1, 2 and 3.
        sources.push_back("ROW_NUMBER() OVER (ORDER BY rowid)");
        RebuildTable(db, table, d.parts, names, sources);
    } else {
        Exec(db, "ALTER TABLE " + QuoteName(table) + " ADD COLUMN " + ColumnSql(c));
        InvalidateCatalog(db);
    }
    // Runs after the column exists, with the rows already in place; duplicate values make the
    // unique index fail and the savepoint takes the column away again.
    if (c.primaryKey || c.unique)
        AddIndex(db, table,
                 c.constraintName.empty() ? (c.primaryKey ? "PrimaryKey" : c.name) : c.constraintName,
                 {c.name}, true, c.primaryKey);
    sp.Commit();
}

void DropColumn(sqlite3* db, const std::string& table, const std::string& column) {
    ColumnInfo existing;
    if (!FindColumn(db, Wx(table), Wx(column), existing))
        throw NoSuchFieldError(Wx(column), Wx(table));
    // Refused up front, for primary indexes too: the index must be dropped before its column.
    for (const IndexInfo& index : TableIndexes(db, Wx(table)))
        for (const wxString& c : index.columns)
            if (c.CmpNoCase(existing.name) == 0)
                throw Error(kErrCannotDeleteIndexedField,
                            "Can't delete a field that is part of an index or is needed by the system.");
    Savepoint sp(db);
    if (EqualsNoCaseAscii(RowKeyColumn(db, table), column)) {
        // SQLite cannot drop its row key in place.
        Definition d = ReadDefinition(db, table);
        std::vector<std::string> parts, names;
        // Table constraints have an empty name in columnOfPart and so stay in the definition.
        for (size_t i = 0; i < d.parts.size(); ++i)
            if (!EqualsNoCaseAscii(d.columnOfPart[i], column))
                parts.push_back(d.parts[i]);
        for (const std::string& n : ColumnNames(db, table))
            if (!EqualsNoCaseAscii(n, column))
                names.push_back(n);
        RebuildTable(db, table, parts, names, Quoted(names));
    } else {
        Exec(db,
             "ALTER TABLE " + QuoteName(table) + " DROP COLUMN " + QuoteName(existing.name.utf8_string()));
    }
    sp.Commit();
}

void AlterColumn(sqlite3* db, const std::string& table, Parser& p) {
    const ColumnDef c = ParseColumnDef(p);
    p.ExpectEnd();
    ColumnInfo existing;
    if (!FindColumn(db, Wx(table), Wx(c.name), existing))
        throw NoSuchFieldError(Wx(c.name), Wx(table));
    const bool sameType = existing.type == c.spec.type && existing.autoIncrement == c.spec.counter;
    // Width counts for Text and Binary alone. With TEXT(50) stored and the same Required flag,
    // TEXT(30) returns below without a change, while TEXT(80) goes on to the rebuild.
    const bool wideEnough =
        (c.spec.type != FieldType::Text && c.spec.type != FieldType::Binary) || existing.size >= c.spec.size;
    if (sameType && wideEnough && existing.required == c.notNull)
        return; // nothing changes; never narrows a text column's width
    // Keeps the spelling of the existing column, so ALTER COLUMN cannot rename it by a difference
    // in case.
    ColumnDef replacement = c;
    replacement.name = existing.name.utf8_string();
    Definition d = ReadDefinition(db, table);
    for (size_t i = 0; i < d.parts.size(); ++i)
        if (EqualsNoCaseAscii(d.columnOfPart[i], replacement.name))
            d.parts[i] = ColumnSql(replacement);
    const std::vector<std::string> names = ColumnNames(db, table);
    Savepoint sp(db);
    // The values are copied unchanged and must satisfy the new definition: a NULL in a column now
    // NOT NULL, or a text beyond the new width, fails the copy and the savepoint restores the old
    // table.
    RebuildTable(db, table, d.parts, names, Quoted(names));
    sp.Commit();
}

// Gives the indexes of a renamed table names under its new name.
void RenameScopedIndexes(sqlite3* db, const std::string& oldName, const std::string& newName) {
    const std::string prefix = ScopedIndexName(oldName, "");
    for (const std::string& row :
         Texts(db,
               "SELECT name || char(1) || sql FROM sqlite_master WHERE type = 'index' "
               "AND tbl_name = ?1 AND sql IS NOT NULL",
               newName)) {
        const size_t sep = row.find('\1');
        const std::string name = row.substr(0, sep);
        // Leaves alone the indexes that do not carry the old table's prefix, and a name that is
        // nothing but the prefix.
        if (name.size() <= prefix.size() || !EqualsNoCaseAscii(name.substr(0, prefix.size()), prefix))
            continue;
        std::vector<Token> tokens = Tokenize(row.substr(sep + 1));
        // The first name after CREATE, UNIQUE and INDEX is the index's own; just that token is
        // replaced, so columns and sort order stay as written. Renaming Assets to Items turns
        // Assets.AssetNum into Items.AssetNum.
        for (Token& t : tokens)
            if (t.IsName() && !t.IsWord("CREATE") && !t.IsWord("UNIQUE") && !t.IsWord("INDEX")) {
                t.text = QuoteName(ScopedIndexName(newName, name.substr(prefix.size())));
                break;
            }
        std::string sql;
        for (const Token& t : tokens)
            sql += t.text;
        // SQLite has no statement to rename an index, so it is dropped and created again under the
        // new name.
        Exec(db, "DROP INDEX " + QuoteName(name));
        Exec(db, sql);
    }
}

void AlterTable(sqlite3* db, Parser& p, const std::string& sql) {
    const std::string table = ExistingTable(db, p.Name());
    if (p.Accept("ADD")) {
        // These words have to be looked for before the optional COLUMN, or a constraint would be
        // read as a column definition.
        if (p.Peek().IsWord("CONSTRAINT") || p.Peek().IsWord("PRIMARY") || p.Peek().IsWord("UNIQUE")) {
            std::string name;
            std::vector<std::string> columns;
            bool primary = false;
            ParseTableConstraint(p, name, columns, primary);
            p.ExpectEnd();
            Savepoint sp(db);
            AddIndex(db, table, name, columns, true, primary);
            sp.Commit();
            return;
        }
        p.Accept("COLUMN");
        AddColumn(db, table, p);
    } else if (p.Accept("DROP")) {
        if (p.Accept("CONSTRAINT")) {
            const std::string name = p.Name();
            p.ExpectEnd();
            Savepoint sp(db);
            if (!DropIndex(db, table, name))
                throw TableOrConstraintNotFoundError();
            sp.Commit();
            return;
        }
        p.Accept("COLUMN");
        const std::string column = p.Name();
        p.ExpectEnd();
        DropColumn(db, table, column);
    } else if (p.Accept("ALTER")) {
        p.Accept("COLUMN");
        AlterColumn(db, table, p);
    } else if (p.Accept("RENAME")) {
        // RENAME TO renames the table; any other RENAME is taken as renaming a column.
        if (p.Accept("TO")) {
            const std::string newName = p.Name();
            p.ExpectEnd();
            if (TableExists(db, Wx(newName)) && !EqualsNoCaseAscii(newName, table))
                throw TableExistsError(Wx(newName));
            Savepoint sp(db);
            Exec(db, "ALTER TABLE " + QuoteName(table) + " RENAME TO " + QuoteName(newName));
            RenameScopedIndexes(db, table, newName);
            // The primary-index record is keyed by table name and would be lost to the renamed
            // table if it kept the old one.
            if (!Texts(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1",
                       kPrimaryKeysTable)
                     .empty())
                Exec(db, std::string("UPDATE ") + kPrimaryKeysTable + " SET table_name = " +
                             QuoteString(newName) + " WHERE table_name = " + QuoteString(table));
            sp.Commit();
        } else {
            // Renaming a column is SQLite's own statement.
            Exec(db, sql);
            InvalidateCatalog(db);
        }
    } else {
        p.Fail();
    }
}

void DropStatement(sqlite3* db, Parser& p) {
    if (p.Accept("TABLE")) {
        bool ifExists = false;
        if (p.Accept("IF")) {
            p.Expect("EXISTS");
            ifExists = true;
        }
        const std::string name = p.Name();
        p.ExpectEnd();
        const wxString table = CanonicalTableName(db, Wx(name));
        if (table.empty()) {
            // With IF EXISTS a missing table is no error, and nothing is changed.
            if (ifExists)
                return;
            throw TableDoesNotExistError(Wx(name));
        }
        Savepoint sp(db);
        Exec(db, "DROP TABLE " + QuoteName(table.utf8_string()));
        // SQLite drops the table's indexes itself but knows nothing of this record, which would
        // otherwise mark an index in a later table of the same name.
        ForgetPrimary(db, table.utf8_string());
        sp.Commit();
        return;
    }
    p.Expect("INDEX");
    const std::string index = p.Name();
    p.Expect("ON");
    const std::string table = ExistingTable(db, p.Name());
    p.ExpectEnd();
    Savepoint sp(db);
    if (!DropIndex(db, table, index))
        throw NoSuchIndexError(Wx(index), Wx(table));
    sp.Commit();
}

bool IsInternal(const Token& t) {
    return t.IsName() && IsInternalName(Wx(t.NameText()));
}

} // namespace

// Words that only SQLite's own table definitions use (as the schema stores them, for example).
bool HasSqliteOnlyWords(const std::vector<Token>& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].IsWord("COLLATE") || t[i].IsWord("CHECK") || t[i].IsWord("REFERENCES") ||
            t[i].IsWord("WITHOUT") || t[i].IsWord("STRICT") || t[i].IsWord("GENERATED") ||
            t[i].IsWord("AS") || t[i].IsWord("WHERE"))
            return true;
        if (t[i].IsWord("KEY") && i + 1 < t.size() && t[i + 1].IsWord("AUTOINCREMENT"))
            return true;
    }
    return false;
}

// Decides by the first few tokens whether ExecuteDdl should take the statement. Statements on the
// layer's own tables, and text already in SQLite's form, give false.
bool IsJetDdl(const std::string& sql) {
    const std::vector<Token> t = SignificantTokens(sql);
    // The tests below read the first three tokens without further checks.
    if (t.size() < 3)
        return false;
    if (t[0].IsWord("CREATE")) {
        if (t[1].IsWord("TABLE"))
            return !t[2].IsWord("IF") && !IsInternal(t[2]) && !HasSqliteOnlyWords(t);
        // UNIQUE moves everything one place on. In CREATE INDEX N ON T (A), i is 1, so the name is
        // token 2, ON is token 3 and the table is token 4.
        const size_t i = t[1].IsWord("UNIQUE") ? 2 : 1;
        if (t.size() > i + 3 && t[i].IsWord("INDEX")) {
            // An index already named under its table ("Assets.AssetNum") is the schema's own text.
            const std::string scopedPrefix = ScopedIndexName(t[i + 3].NameText(), "");
            const std::string name = t[i + 1].NameText();
            const bool scoped = name.size() > scopedPrefix.size() &&
                                EqualsNoCaseAscii(name.substr(0, scopedPrefix.size()), scopedPrefix);
            return !t[i + 1].IsWord("IF") && t[i + 2].IsWord("ON") && !IsInternal(t[i + 3]) && !scoped &&
                   !HasSqliteOnlyWords(t);
        }
        return false;
    }
    if (t[0].IsWord("DROP")) {
        // In DROP TABLE IF EXISTS T the table's name is token 4, not token 2, so both places are
        // checked for an internal name.
        if (t[1].IsWord("TABLE"))
            return !IsInternal(t[2]) && !(t.size() > 4 && IsInternal(t[4]));
        // Jet names the table when dropping an index; SQLite's DROP INDEX has no ON, which tells
        // the two apart.
        return t[1].IsWord("INDEX") && t.size() > 3 && t[3].IsWord("ON");
    }
    return t[0].IsWord("ALTER") && t[1].IsWord("TABLE") && !IsInternal(t[2]);
}

// Expects a statement that IsJetDdl accepted: the first token is read without a check for empty
// text, and whatever is neither CREATE nor DROP is parsed as ALTER TABLE.
void ExecuteDdl(sqlite3* db, const std::string& sql) {
    const std::vector<Token> head = SignificantTokens(sql);
    if (head[0].IsWord("CREATE")) {
        Parser p(sql, kErrSyntaxInCreateTable);
        p.Next();
        if (p.Accept("TABLE"))
            return CreateTable(db, p);
        // UNIQUE may be followed by INDEX alone, so CREATE UNIQUE TABLE ends in a syntax error.
        const bool unique = p.Accept("UNIQUE");
        p.Expect("INDEX");
        return CreateIndex(db, p, unique);
    }
    if (head[0].IsWord("DROP")) {
        Parser p(sql, kErrSyntaxInDrop);
        p.Next();
        return DropStatement(db, p);
    }
    Parser p(sql, kErrSyntaxInAlterTable);
    p.Next();
    p.Expect("TABLE");
    // The original text goes along because renaming a column passes it to SQLite whole.
    AlterTable(db, p, sql);
}

} // namespace jet
