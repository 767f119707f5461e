#include "games/hub/QuizGameManager.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"
#include "engine/ui/Graphic.h"
#include "engine/world/World.h"
#include "games/hub/GameAnimations.h"
#include "games/hub/GameRecordStore.h"
#include "games/hub/GameSceneSwitch.h"
#include "games/hub/GameSounds.h"
#include "games/hub/GameTexts.h"
#include "games/hub/IrisRotator.h"
#include "games/hub/QuizScoreManager.h"
#include "games/hub/QuizUIManager.h"
#include "shell/AlertBox.h"

namespace starlume::games {
namespace {

// What outlives a game scene, per kind of game.
struct KindState {
    int lastDifficulty = 0;
    bool isRestarted = false;
};

KindState& StateOf(std::string_view kind) {
    auto& kinds = sl::WorldLocal<struct GameKinds, std::map<std::string, KindState, std::less<>>>();
    auto it = kinds.find(kind);
    if (it == kinds.end()) it = kinds.emplace(std::string(kind), KindState{}).first;
    return it->second;
}

const std::string kNoName;

} // namespace

int QuizGameManager::LastDifficulty(std::string_view kind) { return StateOf(kind).lastDifficulty; }
bool QuizGameManager::RestartPending(std::string_view kind) { return StateOf(kind).isRestarted; }

void QuizGameManager::Start() {
    sl::World::Get().time.vSyncCount = 0;
    if (holdsFrameRate) sl::World::Get().time.targetFrameRate = targetFPS;
    if (sl::Text* t = endSkipText.get()) skipColour_ = t->color;
    if (QuizScoreManager* score = scoreManager.get()) score->gameManager = this;
    if (QuizUIManager* ui = uiManager.get()) {
        ui->gameManager = this;
        ui->Register();
    }
    if (sl::GameObject* panel = end_game_panel.get()) panel->SetActive(false);
    if (!PlanetsUsable()) {
        GiveUp("The planet lists of the games are missing or damaged.");
        return;
    }
    if (!PrepareRounds()) return; // the game gave up
    isPaused = !clockRunsWhileChoosing;
    if (sl::GameObject* window = difficultyWindow.get()) window->SetActive(true);
    ShowClock();
    RefreshRoundText();
    KindState& kind = StateOf(TypeName());
    if (kind.isRestarted) {
        kind.isRestarted = false;
        StartGame(kind.lastDifficulty);
    }
}

void QuizGameManager::StartGame(int chosenDifficulty) {
    if (isPlaying || contentProblem_) return;
    difficulty = std::clamp(chosenDifficulty, static_cast<int>(kEasy), static_cast<int>(kHard));
    StateOf(TypeName()).lastDifficulty = difficulty;
    if (sl::GameObject* window = difficultyWindow.get()) window->SetActive(false);
    isPaused = false;
    isPlaying = true;
    currentRound = 0;
    isRoundDone = false;
    if (IrisRotator* r = iris.get()) r->speed = IrisRotator::kOpenSpeed;
    RefreshRoundText();
    BeginRound();
}

void QuizGameManager::IsRestarted() { StateOf(TypeName()).isRestarted = true; }

void QuizGameManager::RetryGame() {
    if (GameMoveRunning()) return; // a second tap of retry
    IsRestarted();
    if (!ReloadGame(gameName, this)) StateOf(TypeName()).isRestarted = false;
}

void QuizGameManager::BackToHub() { games::BackToHub(this); }

void QuizGameManager::Button_Sfx() { PlaySound(ButtonSoundIndex()); }

void QuizGameManager::Update() {
    sl::Time& time = sl::World::Get().time;
    if (holdsFrameRate && time.targetFrameRate != targetFPS) time.targetFrameRate = targetFPS;
    if (isRoundDone || isPaused || isGameOver || contentProblem_) return;
    timer += time.deltaTime;
    if (timer >= 60) {
        timer = 0;
        ++timerM;
        timerS = 0;
    } else {
        timerS = static_cast<int>(timer);
    }
    ShowClock();
}

void QuizGameManager::ShowClock() {
    if (timerM == shownMinutes_ && timerS == shownSeconds_) return;
    shownMinutes_ = timerM;
    shownSeconds_ = timerS;
    if (sl::Text* t = clockText.get()) WriteClockText(t->text, timerM, timerS);
}

std::string QuizGameManager::ClockText() const {
    std::string text;
    WriteClockText(text, timerM, timerS);
    return text;
}

void QuizGameManager::ResetClock() {
    timer = 0;
    timerM = 0;
    timerS = 0;
    ShowClock();
}

void QuizGameManager::RefreshRoundText() {
    if (sl::Text* t = roundText.get()) WriteRoundText(t->text, currentRound + 1, finalRoundCount);
}

void QuizGameManager::FinishRound(float wait) {
    if (QuizScoreManager* score = scoreManager.get()) {
        score->addWrongCounterToRound();
        score->addTimeToList(timerS + 60 * timerM);
    }
    if (QuizUIManager* ui = uiManager.get()) ui->hideButtonObjects();
    isRoundDone = true;
    if (IrisRotator* r = iris.get()) r->speed = IrisRotator::kSolvedSpeed;
    StopRoutine("IENextRound");
    StartRoutine("IENextRound", IENextRound(wait));
}

sl::Routine QuizGameManager::IENextRound(float wait) {
    co_await sl::WaitSeconds(wait);
    NextRoundOrEnd();
}

void QuizGameManager::NextRoundOrEnd() {
    if (currentRound + 1 >= finalRoundCount) {
        ShowEndPanel();
        if (QuizUIManager* ui = uiManager.get()) ui->showButtonObjects();
        return;
    }
    ++currentRound;
    isRoundDone = false;
    ResetClock();
    ClearRound();
    if (IrisRotator* r = iris.get()) r->speed = IrisRotator::kOpenSpeed;
    if (QuizUIManager* ui = uiManager.get()) ui->showButtonObjects();
    RefreshRoundText();
    BeginRound();
}

void QuizGameManager::SkipRound() {
    if (!AcceptsAnswers()) return;
    if (QuizScoreManager* score = scoreManager.get()) score->CountSkip();
    StopSounds();
    StopRoutine("IENextRound");
    NextRoundOrEnd();
}

void QuizGameManager::ShowEndPanel() {
    isGameOver = true;
    isPlaying = false;
    isRoundDone = true;
    Records record;
    record.game = gameName;
    record.difficulty = difficulty;
    record.time_Stamp = TimeStampText(std::time(nullptr));
    QuizScoreManager* score = scoreManager.get();
    if (score) record.recordsPerStage = score->recordsPerStage;
    record.Total();

    if (sl::GameObject* panel = end_game_panel.get()) panel->SetActive(true);
    if (sl::Text* t = endDateText.get()) t->text = DateText(std::time(nullptr));
    if (sl::Text* t = endSkipText.get()) {
        const int skips = score ? score->skipCounter : 0;
        t->text = TwoDigits(skips);
        t->color = skips == 0 ? sl::Color::White() : skipColour_;
    }
    if (sl::Text* t = endTimeText.get()) t->text = TotalTimeText(score ? score->TotalSeconds() : 0);
    if (sl::Text* t = endBestText.get()) t->text = "--:--:--";

    sl::Ref<QuizGameManager> self = this;
    KeepGameRecord(record, [self, game = gameName, level = difficulty](std::vector<Records> kept) {
        QuizGameManager* manager = self.get();
        if (!manager) return;
        const auto best = BestTime(kept, game, level);
        manager->bestTime = best ? *best : -1;
        if (sl::Text* t = manager->endBestText.get()) t->text = best ? TotalTimeText(*best) : "--:--:--";
    });
}

void QuizGameManager::PlaySound(int index) {
    if (index < 0 || index >= static_cast<int>(audioClips.size())) return;
    const sl::AudioClipPtr& clip = audioClips[static_cast<std::size_t>(index)];
    if (sl::AudioSource* source = audioSource.get(); source && clip) source->PlayOneShot(clip);
}

void QuizGameManager::PlayPlanetName(int planet) {
    if (!planets || planet < 0 || planet >= static_cast<int>(planets->planetNamesVO.size())) return;
    sl::AudioSource* voice = voiceSource.get();
    if (!voice) return;
    voice->Stop();
    voice->clip = GameClip(planets->planetNamesVO[static_cast<std::size_t>(planet)]);
    if (voice->clip) voice->Play();
}

void QuizGameManager::StopSounds() {
    if (sl::AudioSource* voice = voiceSource.get()) voice->Stop();
    if (sl::AudioSource* source = audioSource.get()) source->Stop();
}

void QuizGameManager::Vibrate() { VibrateShort(); }

int QuizGameManager::PlanetCount() const { return planets ? static_cast<int>(planets->planetNames.size()) : 0; }

const std::string& QuizGameManager::PlanetName(int planet) const {
    if (!planets || planet < 0 || planet >= PlanetCount()) return kNoName;
    return planets->planetNames[static_cast<std::size_t>(planet)];
}

bool QuizGameManager::PlanetsUsable() const {
    if (!planets || planets->planetNames.empty()) return false;
    const std::size_t n = planets->planetNames.size();
    for (const auto* list : {&planets->planetImagesMiddle, &planets->planetNamesVO, &planets->planetImagesBottom,
                             &planets->planetGlowBlue, &planets->planetGlowRed, &planets->planetGlowGreen})
        if (list->size() != n) return false;
    for (const std::string& name : planets->planetNames)
        if (name.empty()) return false;
    return true;
}

void QuizGameManager::GiveUp(const std::string& message) {
    contentProblem_ = true;
    isPlaying = false;
    sl::log::Error("games: {} cannot be played: {}", gameName, message);
    sl::Ref<QuizGameManager> self = this;
    auto back = [self] {
        if (QuizGameManager* manager = self.get()) manager->StartRoutine("IEBackWhenFree", manager->IEBackWhenFree());
    };
    if (Korvin::AlertBox* box = Korvin::AlertBox::Instance())
        box->OpenAlertBox("Error", message + " Back to the games.", true, sl::Color::Red(), back);
    else back();
}

sl::Routine QuizGameManager::IEBackWhenFree() {
    // The move that opened this game may still be finishing.
    co_await sl::WaitWhile([] { return GameMoveRunning(); });
    BackToHub();
}

void QuizGameManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, gameName, finalRoundCount, NextRoundTimer, targetFPS, holdsFrameRate, clockRunsWhileChoosing,
              audioSource, voiceSource, scoreManager, uiManager, difficultyWindow, roundText, clockText, iris,
              end_game_panel, endDateText, endSkipText, endTimeText, endBestText, difficulty, currentRound, isPaused,
              isRoundDone, isGameOver, isPlaying, timer, timerM, timerS, bestTime);
    KindState& kind = StateOf(TypeName());
    in.Property("lastDifficulty", kind.lastDifficulty, [&kind](int v) { kind.lastDifficulty = v; });
    in.Property("isRestarted", kind.isRestarted, [&kind](bool v) { kind.isRestarted = v; });
    const bool contentProblem = contentProblem_;
    in.Value("contentProblem", contentProblem);
}

} // namespace starlume::games
