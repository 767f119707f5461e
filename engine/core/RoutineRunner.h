#pragma once
// Keeps the running stepwise routines of the world and resumes them in their frame phases.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace sl {

class Component;
class GameObject;
class Object;

class RoutineRunner {
public:
    ~RoutineRunner();

    RoutineId Start(Component* owner, std::string_view name, Routine routine);
    void Stop(const Component* owner, std::string_view name);
    void StopAll(const Component* owner);
    void StopAllOn(const GameObject* go);
    bool IsRunning(const Component* owner, std::string_view name) const;
    bool IsRunning(std::uint64_t id) const;
    std::size_t Count() const;

    // Frame phases.
    void ResumeAfterUpdate();
    void ResumeFixedStep();
    void ResumeEndOfFrame();

    bool inEndOfFrame() const { return inEndOfFrame_; }

private:
    struct Entry {
        std::uint64_t id = 0;
        const Component* owner = nullptr;
        std::weak_ptr<Object> alive;
        std::string name;
        Routine::Handle handle;
        bool running = false;
        bool dead = false;
    };
    enum class Phase { AfterUpdate, FixedStep, EndOfFrame };
    bool Ready(const Entry& e, Phase phase) const;
    void Step(Entry& e);
    void Kill(Entry& e);
    void ResumePhase(Phase phase);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
    bool inEndOfFrame_ = false;
};

} // namespace sl
