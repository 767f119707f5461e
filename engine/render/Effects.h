#pragma once
// Lights, particles, lens flares, animation controllers, the video player and the cross-section
// clip: state the front end draws and scenes drive.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"

namespace sl {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
    SL_COMPONENT(Light, Component)
public:
    LightType type = LightType::Directional;
    Color color;
    float intensity = 1;
    float range = 10;
    void Inspect(Inspector& in) override;
};

class ParticleSystem : public Component {
    SL_COMPONENT(ParticleSystem, Component)
public:
    Color startColor;
    float startSize = 1;
    float emissionRate = 10;
    bool playOnAwake = true;
    bool loop = true;
    void Awake() override { playing_ = playOnAwake; }
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    void Pause() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    void Inspect(Inspector& in) override;

private:
    bool playing_ = false;
};

class LensFlare : public Component {
    SL_COMPONENT(LensFlare, Component)
public:
    float brightness = 1;
    Color color;
    void Inspect(Inspector& in) override;
};

// Animation controller: named triggers move between named states; the scene's builder declares
// the transitions ("Show" trigger from any state to state "Show", ...).
class Animator : public Behaviour {
    SL_COMPONENT(Animator, Behaviour)
public:
    float speed = 1;
    std::string state = "Idle";
    // trigger name -> state it leads to
    std::map<std::string, std::string, std::less<>> transitions;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, int, std::less<>> ints;
    std::vector<std::string> firedTriggers; // most recent last, for tests and dumps
    Event<const std::string&> stateEntered;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view) {}
    void Play(std::string_view stateName);
    void SetFloat(std::string_view n, float v) { floats[std::string(n)] = v; }
    void SetBool(std::string_view n, bool v) { bools[std::string(n)] = v; }
    void SetInteger(std::string_view n, int v) { ints[std::string(n)] = v; }
    bool GetBool(std::string_view n) const;
    float stateTime() const { return stateTime_; }
    void Update() override;
    void Inspect(Inspector& in) override;

private:
    float stateTime_ = 0;
};

class VideoPlayer : public Behaviour {
    SL_COMPONENT(VideoPlayer, Behaviour)
public:
    std::string clip; // asset name or URL
    double length = 0; // seconds
    bool isLooping = false;
    bool playOnAwake = false;
    double time = 0;
    Event<> loopPointReached;

    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    void Stop() {
        playing_ = false;
        time = 0;
    }
    bool isPlaying() const { return playing_; }
    void Awake() override { playing_ = playOnAwake; }
    void Update() override;
    void Inspect(Inspector& in) override;

private:
    bool playing_ = false;
};

// Clips the materials of `layers` by the plane of `plane` (its position and up axis): the
// cross-section of a cutaway view.
class CrossSection : public Behaviour {
    SL_COMPONENT(CrossSection, Behaviour)
public:
    Ref<GameObject> plane;
    std::vector<Ref<GameObject>> layers;
    void Inspect(Inspector& in) override;
};

} // namespace sl
