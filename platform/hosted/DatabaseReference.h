#pragma once
// A location in the hosted database and the requests made there. References are cheap values;
// one whose path holds a refused key fails every request without sending it, and one that
// outlives its database cancels them.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/hosted/DataSnapshot.h"
#include "platform/hosted/DatabasePath.h"
#include "platform/hosted/Task.h"
#include "platform/hosted/ValueChange.h"

namespace starlume::hosted {

class DatabaseCore;

class DatabaseReference {
public:
    DatabaseReference() = default;

    // The last key; empty at the root.
    std::string key() const { return keys_.empty() ? std::string() : keys_.back(); }
    // "a/b/c"; empty at the root.
    std::string path() const { return protocol::JoinPath(keys_); }
    bool isValid() const { return problem_.empty() && !core_.expired(); }
    // Why the path was refused; empty when it was not.
    const std::string& problem() const { return problem_; }

    // A location below this one by relative path ("a" or "a/b").
    DatabaseReference Child(std::string_view path) const;
    DatabaseReference Parent() const;
    DatabaseReference Root() const;
    // A child under a new time-ordered key (made here, nothing is sent).
    DatabaseReference Push() const;

    // Replaces the value here; null removes it.
    TaskPtr<NoResult> SetValue(const nlohmann::json& value) const;
    // The same from JSON text; text that does not parse fails with INVALID_JSON.
    TaskPtr<NoResult> SetRawJsonValue(std::string_view json) const;
    // Sets several values below this location in one request; keys are relative paths
    // ("key/is_read"), and a null value removes that child.
    TaskPtr<NoResult> UpdateChildren(const std::map<std::string, nlohmann::json>& children) const;
    TaskPtr<NoResult> RemoveValue() const;
    // A one-time read.
    TaskPtr<DataSnapshot> GetValue() const;

    // Subscribes to the value here: `handler` gets the whole value once it is known and after
    // every change, until RemoveValueChanged or an error that ends the subscription. Returns an
    // id for RemoveValueChanged (0 when the database is gone).
    int AddValueChanged(ValueChangedHandler handler) const;
    void RemoveValueChanged(int id) const;
    // Ends every subscription at exactly this location.
    void RemoveAllValueChanged() const;

private:
    friend class Database;
    DatabaseReference(std::weak_ptr<DatabaseCore> core, DatabaseKeys keys, std::string problem)
        : core_(std::move(core)), keys_(std::move(keys)), problem_(std::move(problem)) {}

    // The database, or nothing after failing `task` with the reason it cannot be used.
    template <typename T> std::shared_ptr<DatabaseCore> Usable(const TaskPtr<T>& task) const;
    TaskPtr<NoResult> Put(const nlohmann::json& value) const;

    std::weak_ptr<DatabaseCore> core_;
    DatabaseKeys keys_;
    std::string problem_;
};

} // namespace starlume::hosted
