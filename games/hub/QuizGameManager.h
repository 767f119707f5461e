#pragma once
// The shell that the three quiz games share: the difficulty window, rounds, the round clock,
// the wrong-answer and skip counters, the wait between rounds, the end panel (date, skips, total
// and best time) and the game's record, retry and the way back to the hub. Each game derives
// its manager from this (FTB_GameManager, GTP_GameManager, MO_GameManager) and adds its play:
// what it draws at start-up and how it builds and clears a round.
//
// The difficulty of the last game started and the "restarted" flag belong to the game's kind and
// outlive its scene (a retry reloads the scene and starts at once on the same difficulty).
#include <memory>
#include <string>
#include <vector>

#include "catalogue/records/ListRecords.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace sl {
class Text;
} // namespace sl

namespace starlume::games {

class IrisRotator;
class QuizScoreManager;
class QuizUIManager;

class QuizGameManager : public sl::Behaviour {
    SL_COMPONENT(QuizGameManager, sl::Behaviour)
public:
    enum Difficulty { kEasy = 0, kMedium = 1, kHard = 2 };

    // --- configured per scene object -----------------------------------------------------
    std::string gameName; // the game's scene name, which its records carry
    int finalRoundCount = 10;
    float NextRoundTimer = 2;
    int targetFPS = 60;
    bool holdsFrameRate = false;
    // The clock already runs while the difficulty window is up (Fill in the Blanks).
    bool clockRunsWhileChoosing = false;
    std::shared_ptr<const Planets> planets;
    std::vector<sl::AudioClipPtr> audioClips;
    sl::Ref<sl::AudioSource> audioSource; // effects
    sl::Ref<sl::AudioSource> voiceSource; // spoken planet names
    sl::Ref<QuizScoreManager> scoreManager;
    sl::Ref<QuizUIManager> uiManager;
    sl::Ref<sl::GameObject> difficultyWindow;
    sl::Ref<sl::Text> roundText, clockText;
    sl::Ref<IrisRotator> iris;
    sl::Ref<sl::GameObject> end_game_panel;
    sl::Ref<sl::Text> endDateText, endSkipText, endTimeText, endBestText;

    // --- state -----------------------------------------------------------------------------
    int difficulty = kEasy;
    int currentRound = 0;
    bool isPaused = false;
    bool isRoundDone = false;
    bool isGameOver = false;
    // A difficulty was chosen and the game runs (till its end panel).
    bool isPlaying = false;
    float timer = 0;
    int timerM = 0;
    int timerS = 0;
    // The best time shown on the end panel, -1 until known or when there is none.
    int bestTime = -1;

    // The shell's controls.
    void StartGame(int chosenDifficulty);
    void IsRestarted();
    void Button_Sfx();
    // The skip control: counts a skip and moves on (ignored between rounds and after the end).
    void SkipRound();
    // The end panel's retry (on the same difficulty, without the window) and back buttons.
    void RetryGame();
    void BackToHub();

    // Shared by the games' parts.
    void PlaySound(int index);
    void PlayPlanetName(int planet);
    void StopSounds();
    void Vibrate();
    int PlanetCount() const;
    const std::string& PlanetName(int planet) const;
    std::string ClockText() const;
    // True while answers count: playing, not paused, the round open.
    bool AcceptsAnswers() const { return isPlaying && !isPaused && !isRoundDone && !isGameOver; }

    static int LastDifficulty(std::string_view kind);
    static bool RestartPending(std::string_view kind);

    void Start() override;
    void Update() override;
    void Inspect(sl::Inspector& in) override;

protected:
    // What the game draws for all its rounds once, before the difficulty window (it may lower
    // finalRoundCount to what it could draw). False when its content cannot be used: the game
    // then tells the player and goes back to the hub.
    virtual bool PrepareRounds() { return true; }
    virtual void BeginRound() {}
    // Clears what the finished round left before the next one is built.
    virtual void ClearRound() {}
    virtual int ButtonSoundIndex() const { return -1; }
    // The round's answer is complete: the round's wrong answers and seconds are stored, the
    // in-game buttons hidden, and after `wait` seconds the next round or the end panel follows.
    void FinishRound(float wait);
    // The planet lists hold at least one planet and are all of one length.
    bool PlanetsUsable() const;
    // Tells the player the game's content cannot be used, and goes back to the hub.
    void GiveUp(const std::string& message);
    void ResetClock();
    void RefreshRoundText();
    // The next round, or after the last one the end panel.
    void NextRoundOrEnd();
    // The content could not be used; the game takes no input.
    bool contentProblem_ = false;

private:
    sl::Routine IENextRound(float wait);
    sl::Routine IEBackWhenFree();
    void ShowEndPanel();
    void ShowClock();
    int shownMinutes_ = -1, shownSeconds_ = -1;
    sl::Color skipColour_{1, 1, 1, 1};
};

} // namespace starlume::games
