#include "platform/hosted/DatabaseReference.h"

#include "platform/hosted/DatabaseCore.h"
#include "platform/hosted/ErrorCodes.h"
#include "platform/hosted/PushKeys.h"
#include "protocol/TreeValues.h"

namespace starlume::hosted {

DatabaseReference DatabaseReference::Child(std::string_view path) const {
    protocol::ParsedPath parsed = protocol::ParsePath(path);
    DatabaseKeys keys = keys_;
    keys.insert(keys.end(), parsed.keys.begin(), parsed.keys.end());
    std::string problem = problem_.empty() ? parsed.problem : problem_;
    if (problem.empty()) problem = protocol::DepthProblem(keys.size()).value_or("");
    return DatabaseReference(core_, std::move(keys), std::move(problem));
}

DatabaseReference DatabaseReference::Parent() const {
    DatabaseKeys keys = keys_;
    if (!keys.empty()) keys.pop_back();
    return DatabaseReference(core_, std::move(keys), problem_);
}

DatabaseReference DatabaseReference::Root() const { return DatabaseReference(core_, {}, ""); }

DatabaseReference DatabaseReference::Push() const { return Child(NewPushKey()); }

template <typename T> std::shared_ptr<DatabaseCore> DatabaseReference::Usable(const TaskPtr<T>& task) const {
    if (!problem_.empty()) {
        task->Fail({errors::kInvalidPath, problem_});
        return nullptr;
    }
    auto core = core_.lock();
    if (!core) task->Cancel();
    return core;
}

TaskPtr<NoResult> DatabaseReference::SetValue(const nlohmann::json& value) const {
    auto refused = MakeTask<NoResult>();
    if (auto problem = protocol::ValueProblem(value, keys_.size())) {
        refused->Fail({errors::kInvalidPath, *problem});
        return refused;
    }
    return Put(value);
}

TaskPtr<NoResult> DatabaseReference::SetRawJsonValue(std::string_view json) const {
    const auto value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_discarded()) return FailedTask<NoResult>({errors::kInvalidJson, "The value is not valid JSON"});
    return SetValue(value);
}

TaskPtr<NoResult> DatabaseReference::Put(const nlohmann::json& value) const {
    auto refused = MakeTask<NoResult>();
    auto core = Usable(refused);
    if (!core) return refused;
    return core->Write(sl::HttpMethod::Put, keys_, value.dump());
}

TaskPtr<NoResult> DatabaseReference::UpdateChildren(const std::map<std::string, nlohmann::json>& children) const {
    auto refused = MakeTask<NoResult>();
    nlohmann::json body = nlohmann::json::object();
    for (const auto& [relative, value] : children) {
        const protocol::ParsedPath parsed = protocol::ParsePath(relative);
        const std::size_t depth = keys_.size() + parsed.keys.size();
        std::string problem = parsed.keys.empty() ? "Empty relative path" : parsed.problem;
        if (problem.empty()) problem = protocol::DepthProblem(depth).value_or("");
        if (problem.empty()) problem = protocol::ValueProblem(value, depth).value_or("");
        if (!problem.empty()) {
            refused->Fail({errors::kInvalidPath, problem});
            return refused;
        }
        body[protocol::JoinPath(parsed.keys)] = value;
    }
    auto core = Usable(refused);
    if (!core) return refused;
    return core->Write(sl::HttpMethod::Patch, keys_, body.dump());
}

TaskPtr<NoResult> DatabaseReference::RemoveValue() const {
    auto refused = MakeTask<NoResult>();
    auto core = Usable(refused);
    if (!core) return refused;
    return core->Write(sl::HttpMethod::Delete, keys_, std::nullopt);
}

TaskPtr<DataSnapshot> DatabaseReference::GetValue() const {
    auto refused = MakeTask<DataSnapshot>();
    auto core = Usable(refused);
    if (!core) return refused;
    return core->Read(keys_);
}

int DatabaseReference::AddValueChanged(ValueChangedHandler handler) const {
    auto core = core_.lock();
    if (!core) return 0;
    std::optional<TaskError> refusal;
    if (!problem_.empty()) refusal = TaskError{errors::kInvalidPath, problem_};
    return core->Listen(keys_, std::move(handler), std::move(refusal));
}

void DatabaseReference::RemoveValueChanged(int id) const {
    if (auto core = core_.lock()) core->StopListening(id);
}

void DatabaseReference::RemoveAllValueChanged() const {
    if (auto core = core_.lock()) core->StopListeningAt(keys_);
}

} // namespace starlume::hosted
