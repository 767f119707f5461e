// Scripted sessions of the games through the real executable, headless and seeded: the hub from
// the menu's Games button, its splash skipped, Fill in the Blanks played to its end panel and
// retried on hard, and Guess the Planet and Match Order through a wrong and a right answer each.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/HeadlessSession.h"

namespace {

const std::string kToTheHub = R"(
  {"load": "Main Menu"},
  {"wait_until": "scene:Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 20},
  {"seconds": 0.5},
  {"seed": 11},
  {"tap": "Main Menu/ShellCanvas/ModeBar/GameButton"},
  {"wait_until": "scene:GameSelect", "prop": "loaded", "equals": true, "timeout": 20},
  {"wait_until": "Main Menu/LoadingCanvas/LoadingPanel", "prop": "active", "equals": false, "timeout": 20},
  {"tap": "GameSelect/Canvas/SplashCard"}, {"tap": "GameSelect/Canvas/SplashCard"},
  {"tap": "GameSelect/Canvas/SplashCard"},
  {"expect": "GameSelect/Canvas/SkipButton", "prop": "active", "equals": true},
  {"tap": "GameSelect/Canvas/SkipButton"},
  {"expect": "GameSelect/Canvas/SplashCard", "prop": "active", "equals": false},
)";

// A round spelled out by tapping the tiles of the name's letters ("LetterOption_" + letter) in
// order. With the seed the rounds are known: a first session reads them from the game.
std::string SpellRound(const std::string& name) {
    // The first blank is tapped; each right tile then selects the next blank by itself.
    std::string steps = R"({"tap": "FillInTheBlanks/Canvas/Play/Blanks/0_PanelBlank"},)";
    for (char letter : name)
        steps += R"({"tap": "FillInTheBlanks/Canvas/Play/Tiles/LetterOption_)" + std::string(1, letter) +
                 R"("}, {"seconds": 0.15},)";
    return steps;
}

// A letter of the name that its first blank does not want.
std::string WrongLetter(const std::string& name) {
    for (char c : name)
        if (c != name[0]) return std::string(1, c);
    return std::string();
}

TEST(GameScripts, FillInTheBlanksToItsEndPanelThenRetryOnHardAndBackToTheHub) {
    // The rounds seed 11 draws, as the game reports them in its field preIdentTargets.
    const std::string probe = "[" + kToTheHub + R"(
      {"tap": "GameSelect/Canvas/FillInTheBlanks"},
      {"wait_until": "scene:GameSelect", "prop": "loaded", "equals": false, "timeout": 10},
      {"get": "type:FTB_GameManager", "field": "FTB_GameManager.preIdentTargets"}])";
    const auto first = starlume::testing::RunHeadlessScript(probe, "ftb_probe");
    ASSERT_EQ(first.code, 0) << first.output;
    const auto at = first.output.find("\"value\":[");
    ASSERT_NE(at, std::string::npos) << first.output;
    const char* const names[] = {"MERCURY", "VENUS", "EARTH", "MARS", "JUPITER", "SATURN", "URANUS", "NEPTUNE"};
    std::vector<std::string> rounds;
    for (std::size_t i = at + 9; first.output[i] != ']'; ++i)
        if (std::isdigit(static_cast<unsigned char>(first.output[i]))) rounds.push_back(names[first.output[i] - '0']);
    ASSERT_EQ(rounds.size(), 8u);

    std::string play;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        play += SpellRound(rounds[r]);
        play += R"({"seconds": 4},)";
        if (r == 0)
            play += R"({"expect": "type:FTB_ScoreManager", "field": "FTB_ScoreManager.wrongCounterPerRound",
                        "equals": [1]},)";
        if (r + 1 < rounds.size())
            play += R"({"expect": "FillInTheBlanks/Canvas/TopBar/RoundText", "prop": "text", "equals": ")" +
                    std::string(r + 2 < 10 ? "0" : "") + std::to_string(r + 2) + R"( / 08"},)";
    }
    const std::string script = "[" + kToTheHub + R"(
      {"tap": "GameSelect/Canvas/FillInTheBlanks"},
      {"wait_until": "scene:GameSelect", "prop": "loaded", "equals": false, "timeout": 10},
      {"tap": "FillInTheBlanks/Canvas/DifficultyWindow/Window/MediumButton"},
      {"tap": "FillInTheBlanks/Canvas/Play/Blanks/0_PanelBlank"},
      {"tap": "FillInTheBlanks/Canvas/Play/Tiles/LetterOption_)" +
                               WrongLetter(rounds[0]) + R"("},
      {"seconds": 1},
      {"tap": "Main Menu/ShellCanvas/Burger button"},
      {"seconds": 1},
      {"get": "FillInTheBlanks/Canvas/TopBar/ClockText", "prop": "text"},
      {"expect": "FillInTheBlanks/Canvas/PausePanel", "prop": "active", "equals": true},
      {"seconds": 2},
      {"expect": "type:FTB_GameManager", "field": "FTB_GameManager.isPaused", "equals": true},
      {"tap": "Main Menu/ShellCanvas/Burger button"},
      {"expect": "FillInTheBlanks/Canvas/PausePanel", "prop": "active", "equals": false},
      )" + play + R"(
      {"expect": "FillInTheBlanks/Canvas/EndGamePanel", "prop": "active", "equals": true},
      {"expect": "FillInTheBlanks/Canvas/EndGamePanel/Window/Skips/Value", "prop": "text", "equals": "00"},
      {"expect": "FillInTheBlanks/Canvas/EndGamePanel/Window/Best/Value", "prop": "text", "matches": "^00:0[0-9]:[0-9][0-9]$"},
      {"set": "type:FTB_GameManager", "field": "FTB_GameManager.lastDifficulty", "value": 2},
      {"tap": "FillInTheBlanks/Canvas/EndGamePanel/Window/RetryButton"},
      {"seconds": 2},
      {"expect": "type:FTB_GameManager", "field": "FTB_GameManager.difficulty", "equals": 2},
      {"expect": "type:FTB_GameManager", "field": "FTB_GameManager.isPlaying", "equals": true},
      {"expect": "FillInTheBlanks/Canvas/DifficultyWindow", "prop": "active", "equals": false},
      {"tap": "FillInTheBlanks/Canvas/TopBar/PauseButton"},
      {"tap": "FillInTheBlanks/Canvas/PausePanel/Window/BackButton"},
      {"tap": "FillInTheBlanks/Canvas/ConfirmMainMenu/Window/YesButton"},
      {"wait_until": "scene:GameSelect", "prop": "loaded", "equals": true, "timeout": 10},
      {"seconds": 1},
      {"expect": "scene:FillInTheBlanks", "prop": "loaded", "equals": false},
      {"expect": "GameSelect/GameSelect", "field": "gameSelect_GameManager.splashRunning", "equals": false},
      {"expect": "GameSelect/Canvas/SplashCard", "prop": "active", "equals": false}
    ])";
    const auto result = starlume::testing::RunHeadlessScript(script, "ftb");
    EXPECT_EQ(result.code, 0) << result.output.substr(result.output.size() > 6000 ? result.output.size() - 6000 : 0);
}

// The whole numbers of the first "value": [...] after `key` in a session's output.
std::vector<int> NumbersAfter(const std::string& output, const std::string& key) {
    std::vector<int> out;
    const auto at = output.find(key);
    if (at == std::string::npos) return out;
    auto i = output.find("\"value\":", at);
    if (i == std::string::npos) return out;
    i += 8;
    const bool list = output[i] == '[';
    std::string number;
    for (; i < output.size(); ++i) {
        const char c = output[i];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') number += c;
        else if (!number.empty()) {
            out.push_back(std::stoi(number));
            number.clear();
            if (!list) break;
        }
        if (c == ']' || (!list && c == '}')) break;
    }
    return out;
}

const std::string kBackToTheHub = R"(
  {"tap": "%G/Canvas/TopBar/PauseButton"},
  {"tap": "%G/Canvas/PausePanel/Window/BackButton"},
  {"tap": "%G/Canvas/ConfirmMainMenu/Window/YesButton"},
  {"wait_until": "scene:GameSelect", "prop": "loaded", "equals": true, "timeout": 10},
  {"seconds": 1},)";

std::string BackFrom(const std::string& game) {
    std::string steps = kBackToTheHub;
    for (std::size_t p; (p = steps.find("%G")) != std::string::npos;) steps.replace(p, 2, game);
    return steps;
}

TEST(GameScripts, GuessThePlanetAndMatchOrderThroughAWrongAndARightAnswer) {
    const std::string openGuess = R"(
      {"seed": 21},
      {"tap": "GameSelect/Canvas/GuessThePlanet"},
      {"wait_until": "scene:GameSelect", "prop": "loaded", "equals": false, "timeout": 10},
      {"tap": "GuessThePlanet/Canvas/DifficultyWindow/Window/EasyButton"},)";
    const std::string openMatch = R"(
      {"seed": 22},
      {"tap": "GameSelect/Canvas/MatchOrder"},
      {"wait_until": "scene:GameSelect", "prop": "loaded", "equals": false, "timeout": 10},
      {"tap": "MatchOrder/Canvas/DifficultyWindow/Window/EasyButton"},)";
    std::string tiles;
    for (int i = 0; i < 6; ++i)
        tiles += R"({"get": "MatchOrder/Canvas/Play/Numbers/Option)" + std::to_string(i) +
                 R"(", "field": "MO_optionScript.order"},)";
    const std::string probe = "[" + kToTheHub + openGuess + R"(
      {"get": "type:GTP_GameManager", "field": "GTP_GameManager.answers"},
      {"get": "type:GTP_GameManager", "field": "GTP_GameManager.targetPlanet"},)" +
                              BackFrom("GuessThePlanet") + openMatch + tiles + R"(
      {"get": "type:MO_GameManager", "field": "MO_GameManager.preIdentRounds"}])";
    const auto seen = starlume::testing::RunHeadlessScript(probe, "gtp_mo_probe");
    ASSERT_EQ(seen.code, 0) << seen.output;
    const auto answers = NumbersAfter(seen.output, "GTP_GameManager.answers");
    const auto target = NumbersAfter(seen.output, "GTP_GameManager.targetPlanet");
    const auto rounds = NumbersAfter(seen.output, "MO_GameManager.preIdentRounds");
    ASSERT_EQ(answers.size(), 4u) << seen.output;
    ASSERT_EQ(target.size(), 1u);
    ASSERT_GE(rounds.size(), 6u);
    std::vector<int> orders;
    for (int i = 0; i < 6; ++i) {
        const auto order = NumbersAfter(seen.output, "Numbers/Option" + std::to_string(i));
        ASSERT_EQ(order.size(), 1u);
        orders.push_back(order[0]);
    }
    const auto labelOf = [&](bool right) {
        for (std::size_t i = 0; i < answers.size(); ++i)
            if ((answers[i] == target[0]) == right)
                return "GuessThePlanet/Canvas/Play/Labels/Option" + std::to_string(i);
        return std::string();
    };
    const auto tileOf = [&](bool right) {
        for (std::size_t i = 0; i < orders.size(); ++i)
            if ((orders[i] == rounds[0]) == right) return "MatchOrder/Canvas/Play/Numbers/Option" + std::to_string(i);
        return std::string();
    };
    const std::string drop = "GuessThePlanet/Canvas/Play/PlanetFrame/DropTarget";
    const std::string slot = "MatchOrder/Canvas/Play/Planets/Planet0";
    const std::string script = "[" + kToTheHub + openGuess + R"(
      {"drag": ")" + labelOf(false) +
                               R"(", "to": ")" + drop + R"("},
      {"expect": "type:GTP_ScoreManager", "field": "GTP_ScoreManager.wrongCounter", "equals": 1},
      {"expect": "type:GTP_GameManager", "field": "GTP_GameManager.isRoundDone", "equals": false},
      {"drag": ")" + labelOf(true) +
                               R"(", "to": ")" + drop + R"("},
      {"expect": "type:GTP_GameManager", "field": "GTP_GameManager.isRoundDone", "equals": true},
      {"seconds": 3},
      {"expect": "GuessThePlanet/Canvas/TopBar/RoundText", "prop": "text", "equals": "02 / 08"},)" +
                               BackFrom("GuessThePlanet") + openMatch + R"(
      {"drag": ")" + tileOf(false) +
                               R"(", "to": ")" + slot + R"("},
      {"expect": "type:MO_ScoreManager", "field": "MO_ScoreManager.wrongCounter", "equals": 1},
      {"expect": ")" + slot + R"(", "field": "MO_PlanetScript.done", "equals": false},
      {"seconds": 1},
      {"drag": ")" + tileOf(true) +
                               R"(", "to": ")" + slot + R"("},
      {"expect": ")" + slot + R"(", "field": "MO_PlanetScript.done", "equals": true}
    ])";
    const auto result = starlume::testing::RunHeadlessScript(script, "gtp_mo");
    EXPECT_EQ(result.code, 0) << result.output;
}

} // namespace
