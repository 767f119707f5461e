#include "server/Pg.h"

#include <libpq-fe.h>

#include <optional>

namespace starlume::server {
namespace {

std::string Trimmed(const char* text) {
    std::string message = text ? text : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

// SQLSTATE classes and codes that say the server is gone, not yet back or out of connections,
// rather than that the statement was wrong: worth answering 503 and trying again.
bool MeansUnavailable(const std::string& state) {
    return state.starts_with("08") || state == "57P01" || state == "57P02" || state == "57P03" || state == "53300";
}

} // namespace

PgResult::~PgResult() { PQclear(result_); }

int PgResult::Rows() const { return PQntuples(result_); }

bool PgResult::IsNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }

std::string PgResult::Text(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

std::int64_t PgResult::Int(int row, int column) const { return std::stoll(Text(row, column)); }

std::int64_t PgResult::Affected() const {
    const char* count = PQcmdTuples(result_);
    return count && *count ? std::stoll(count) : 0;
}

PgConnection::PgConnection(const PgSettings& settings) {
    std::vector<const char*> keys{"dbname", "client_encoding", "application_name"};
    std::vector<const char*> values{settings.connection.c_str(), "UTF8", "starlume-server"};
    if (!settings.password.empty()) {
        keys.push_back("password");
        values.push_back(settings.password.c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    conn_ = PQconnectdbParams(keys.data(), values.data(), 1);
    if (!conn_) throw StorageUnavailable("cannot connect to the database: out of memory");
    if (PQstatus(conn_) != CONNECTION_OK) {
        std::string message = Trimmed(PQerrorMessage(conn_));
        PQfinish(conn_);
        conn_ = nullptr;
        throw StorageUnavailable("cannot connect to the database: " + message);
    }
    // Notices (such as "relation already exists, skipping") are not worth the log.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() { PQfinish(conn_); }

bool PgConnection::Broken() const { return PQstatus(conn_) != CONNECTION_OK; }

bool PgConnection::InTransaction() const { return PQtransactionStatus(conn_) != PQTRANS_IDLE; }

PgResult PgConnection::Checked(pg_result* raw) {
    PgResult result(raw);
    auto status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    const char* code = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
    std::string state = code ? code : "";
    std::string message = Trimmed(raw ? PQresultErrorMessage(raw) : PQerrorMessage(conn_));
    if (message.empty()) message = Trimmed(PQerrorMessage(conn_));
    if (Broken() || MeansUnavailable(state)) throw StorageUnavailable("the database cannot be reached: " + message);
    if (state == "53100") throw StorageFull(message);
    throw PgError(message, state);
}

PgResult PgConnection::Exec(const std::string& sql, const std::vector<std::string>& parameters) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const auto& parameter : parameters) {
        values.push_back(parameter.c_str());
        lengths.push_back(static_cast<int>(parameter.size()));
    }
    return Checked(PQexecParams(conn_, sql.c_str(), static_cast<int>(parameters.size()), nullptr, values.data(),
                                lengths.data(), nullptr, 0));
}

PgResult PgConnection::ExecScript(const std::string& sql) { return Checked(PQexec(conn_, sql.c_str())); }

namespace {

// Statement texts prepared on one connection at most; later ones run unprepared.
constexpr std::size_t kMaxPrepared = 64;

} // namespace

bool PgConnection::SendInPipeline(const Statement& statement, std::vector<const std::string*>& steps) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const auto& parameter : statement.parameters) {
        values.push_back(parameter.c_str());
        lengths.push_back(static_cast<int>(parameter.size()));
    }
    const int count = static_cast<int>(values.size());
    const std::string* name = nullptr;
    if (count > 0) {
        if (auto found = prepared_.find(statement.sql); found != prepared_.end()) name = &found->second;
        else if (auto queued = preparing_.find(statement.sql); queued != preparing_.end()) name = &queued->second;
        else if (prepared_.size() + preparing_.size() < kMaxPrepared) {
            // Names are never used twice on a connection, so one whose preparation failed or was
            // rolled back cannot clash with a later one.
            auto added = preparing_.emplace(statement.sql, "starlume_" + std::to_string(++preparedNames_)).first;
            if (PQsendPrepare(conn_, added->second.c_str(), statement.sql.c_str(), count, nullptr) != 1) return false;
            steps.push_back(&added->first);
            name = &added->second;
        }
    }
    steps.push_back(nullptr);
    if (name) return PQsendQueryPrepared(conn_, name->c_str(), count, values.data(), lengths.data(), nullptr, 0) == 1;
    return PQsendQueryParams(conn_, statement.sql.c_str(), count, nullptr, values.data(), lengths.data(), nullptr, 0) ==
           1;
}

std::vector<PgResult> PgConnection::ExecPipeline(const std::vector<Statement>& statements) {
    if (PQenterPipelineMode(conn_) != 1) throw StorageUnavailable("the database connection cannot pipeline");
    // What each step sent: a statement's preparation (its text) or the statement itself (null).
    std::vector<const std::string*> steps;
    bool sent = true;
    for (const auto& statement : statements) {
        if (!SendInPipeline(statement, steps)) {
            sent = false;
            break;
        }
    }
    if (sent && PQpipelineSync(conn_) != 1) sent = false;
    std::vector<PgResult> results;
    std::optional<PgResult> failure;
    if (sent) {
        // Each step's result, then a null; at the end the sync's own result.
        std::size_t step = 0;
        for (;;) {
            pg_result* raw = PQgetResult(conn_);
            if (!raw) {
                if (Broken()) break;
                ++step;
                continue;
            }
            auto status = PQresultStatus(raw);
            if (status == PGRES_PIPELINE_SYNC) {
                PQclear(raw);
                break;
            }
            const bool preparation = step < steps.size() && steps[step] != nullptr;
            if (status == PGRES_PIPELINE_ABORTED) PQclear(raw);
            else if (status == PGRES_COMMAND_OK && preparation) PQclear(raw);
            else if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) results.emplace_back(raw);
            else if (!failure) failure.emplace(raw);
            else PQclear(raw);
        }
    }
    PQexitPipelineMode(conn_);
    // Kept only when every step went through: after a failure, later preparations were skipped.
    if (sent && !failure && !Broken()) prepared_.merge(preparing_);
    preparing_.clear();
    if (!sent || Broken()) {
        std::string message = Trimmed(PQerrorMessage(conn_));
        throw StorageUnavailable("the database cannot be reached: " + message);
    }
    if (failure) {
        PgResult failed = std::move(*failure);
        Checked(failed.Release());
    }
    return results;
}

bool ConnectionStringHasPassword(const std::string& connection) {
    PQconninfoOption* options = PQconninfoParse(connection.c_str(), nullptr);
    if (!options) return false;
    bool found = false;
    for (auto* option = options; option->keyword; ++option)
        if (std::string_view(option->keyword) == "password" && option->val && *option->val) found = true;
    PQconninfoFree(options);
    return found;
}

std::string PgTextArray(const std::vector<std::string>& elements) {
    std::string literal = "{";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) literal += ',';
        literal += '"';
        for (char c : elements[i]) {
            if (c == '"' || c == '\\') literal += '\\';
            literal += c;
        }
        literal += '"';
    }
    literal += '}';
    return literal;
}

PgPool::Lease::~Lease() {
    if (!connection_) return;
    if (connection_->Broken()) {
        Discard();
        // The database server went away: the idle connections are as stale as this one.
        pool_->DropIdle();
        return;
    }
    // A connection in the middle of something is not reused.
    if (std::uncaught_exceptions() > 0 || connection_->InTransaction()) Discard();
    else pool_->Give(std::move(connection_));
}

void PgPool::Lease::Discard() {
    if (!connection_) return;
    connection_.reset();
    pool_->Closed();
}

PgPool::Lease PgPool::Take() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !idle_.empty() || open_ < kMaxConnections; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<PgConnection>(settings_));
    } catch (...) {
        Closed();
        throw;
    }
}

void PgPool::Give(std::unique_ptr<PgConnection> connection) {
    {
        std::lock_guard lock(mutex_);
        if (idle_.size() < kMaxIdle) idle_.push_back(std::move(connection));
        else --open_;
    }
    freed_.notify_one();
}

void PgPool::Closed() {
    {
        std::lock_guard lock(mutex_);
        --open_;
    }
    freed_.notify_one();
}

void PgPool::DropIdle() {
    std::vector<std::unique_ptr<PgConnection>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(idle_);
        open_ -= dropped.size();
    }
    freed_.notify_all();
}

} // namespace starlume::server
