// The account forms' rules and data, without a server: the e-mail pattern, the password rules,
// the country list (the packaged file and a country that repeats a city), the user record's JSON
// and the editions' settings.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "account/CountryList.h"
#include "account/Edition.h"
#include "account/FormRules.h"
#include "account/User.h"
#include "engine/services/Folders.h"
#include "engine/services/Settings.h"
#include "tests/hosted/HostedFixture.h"

namespace starlume::Korvin {
namespace {

TEST(EmailPattern, AcceptsAndRefusesAsTheFormExpects) {
    struct Case {
        const char* address;
        bool matches;
    };
    const Case cases[] = {
        {"ann@example.com", true},
        {"ann.lee@mail.example.info", true}, // four-letter last label
        {"a@example.io", true}, // two-letter last label, one-letter local part
        {"ann_lee-1@example-mail.org", true},
        {"ann@192.168.0.255", true}, // four dotted numbers up to 255
        {"ann@example.c", false}, // one-letter last label
        {"ann@example.museum", false}, // more than four letters
        {"ann@256.1.1.1", false},
        {"ann example.com", false},
        {"@example.com", false},
        {"ann@", false},
        {"", false},
        {"ann@example.com\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesEmailPattern(c.address), c.matches) << c.address;

    std::string longLocal(300, 'a');
    EXPECT_FALSE(MatchesEmailPattern(longLocal + "@example.com")) << "longer than any address";
    EXPECT_FALSE(MatchesEmailPattern(std::string(100000, 'a'))) << "a pasted wall of text is refused, not crashed on";
}

TEST(PasswordRules, EachRuleHoldsOnItsOwn) {
    struct Case {
        const char* password;
        bool minimum8, upper, number;
    };
    const Case cases[] = {
        {"Abcdefg1", true, true, true},
        {"abcdefg1", true, false, true}, // the same in lower case fails the capital
                                         // only
        {"Abc1", false, true, true},
        {"ABCDEFGH", true, true, false},
        {"", false, false, false},
        {"Abc\ndef1", false, true, true}, // eight characters, but not on one line
        {"ÄÖÜäöüßé", true, false, false}, // letters beyond A to Z are not capitals
    };
    for (const auto& c : cases) {
        const PasswordRules rules = CheckPassword(c.password);
        EXPECT_EQ(rules.hasMinimum8Chars, c.minimum8) << c.password;
        EXPECT_EQ(rules.hasUpperChar, c.upper) << c.password;
        EXPECT_EQ(rules.hasNumber, c.number) << c.password;
        EXPECT_EQ(rules.all(), c.minimum8 && c.upper && c.number) << c.password;
    }
    EXPECT_TRUE(CheckPassword(std::string(200000, 'A') + "1").all());
}

TEST(CountryList, KeepsFileOrderAndShowsARepeatedCityOnce) {
    auto countries = ParseCountries(R"({"Peru": ["Lima", "Cusco", "Lima", 7, "Arequipa"], "Chile": ["Santiago"]})");
    EXPECT_EQ(CountryNames(countries), (std::vector<std::string>{"Peru", "Chile"}));
    EXPECT_EQ(UniqueCities(countries["Peru"]), (std::vector<std::string>{"Lima", "Cusco", "Arequipa"}));
    EXPECT_TRUE(UniqueCities(nlohmann::ordered_json("Lima")).empty());
    for (const char* bad : {"", "[1, 2]", "{\"Peru\": ", "\"text\""}) EXPECT_TRUE(ParseCountries(bad).empty()) << bad;
}

TEST(CountryList, PackagedFileHoldsRealCountriesWithTheirCities) {
    std::ifstream in(sl::Folders::AssetsFolder() / kCountriesFile);
    ASSERT_TRUE(in) << "the country list ships with the assets";
    std::stringstream text;
    text << in.rdbuf();
    const auto countries = ParseCountries(text.str());
    const auto names = CountryNames(countries);
    EXPECT_GE(names.size(), 60u);
    for (const char* expected : {"India", "Brazil", "Nigeria", "Japan", "Germany", "Australia", "Canada", "Egypt"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (const auto& name : names) {
        const auto& cities = countries[name];
        ASSERT_TRUE(cities.is_array()) << name;
        EXPECT_GE(cities.size(), 3u) << name;
        EXPECT_EQ(UniqueCities(cities).size(), cities.size()) << name << " lists every city once, all as text";
    }
}

TEST(UserRecord, IsWrittenWithEveryKeyInOrder) {
    User user;
    user.userId = "u1";
    user.email = "ann@example.com";
    user.fullName = "Lima";
    EXPECT_EQ(user.ToJson(), R"({"userId":"u1","username":"","email":"ann@example.com","fullName":"Lima",)"
                             R"("profession":"","age":0,"city":"","gender":""})");
    user.fullName = "bad \xff byte";
    EXPECT_NO_THROW(nlohmann::json::parse(user.ToJson())) << "form text that is not UTF-8 still makes valid JSON";
}

TEST(Editions, CodesAndServersAreSettingsWithDefaults) {
    hosted::testing::ScratchFolder folder;
    sl::Settings settings(folder.path());
    EXPECT_EQ(EditionFor(true, settings).appCode, "rinz");
    EXPECT_EQ(EditionFor(false, settings).appCode, "tova");
    EXPECT_TRUE(EditionFor(true, settings).databaseUrl.empty()) << "the server the application started with";

    settings.SetString("accountAppCodeOther", "orbit");
    settings.SetString("databaseUrlOther", "https://db.example.org");
    settings.SetString("emailLookupUrlSolarSystem", "https://lookup.example.org");
    EXPECT_EQ(EditionFor(false, settings).appCode, "orbit");
    EXPECT_EQ(EditionFor(false, settings).databaseUrl, "https://db.example.org");
    EXPECT_EQ(EditionFor(true, settings).appCode, "rinz");
    EXPECT_EQ(EditionFor(true, settings).emailLookupUrl, "https://lookup.example.org");
    EXPECT_EQ(EmailLookupAddress("http://127.0.0.1:8080/", "rinz"), "http://127.0.0.1:8080/searchEmails?app=rinz");
}

} // namespace
} // namespace starlume::Korvin
