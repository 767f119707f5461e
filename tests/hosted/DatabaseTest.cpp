// The realtime database client against a real server: writes and reads at several depths,
// pushed keys, updates of several children, removal, the access rules, refused keys and the
// escaping of keys that are allowed.
#include <httplib.h>

#include "HostedFixture.h"

namespace starlume::hosted::testing {
namespace {

using Json = nlohmann::json;

class Data : public HostedTest {
protected:
    void SetUp() override {
        HostedTest::SetUp();
        ann = SignUp(*client, "ann@example.com");
        record = client->database().Reference("users/" + ann.uid);
    }
    Json Read(const DatabaseReference& at) {
        auto read = at.GetValue();
        EXPECT_TRUE(Await(world, read));
        EXPECT_TRUE(read->isCompleted()) << read->error().code;
        return read->result().value();
    }

    AuthUser ann;
    DatabaseReference record;
};

TEST_F(Data, WritesAndReadsAtSeveralDepths) {
    ExpectCompleted(record.SetRawJsonValue(R"({"userId": "u", "age": 0, "profile": {"city": "Oslo"}})"));
    ExpectCompleted(record.Child("profile/gender").SetValue("f"));
    ExpectCompleted(record.UpdateChildren({{"age", 31}, {"profile/city", nullptr}, {"profile/job", "pilot"}}));
    EXPECT_EQ(Read(record), (Json{{"userId", "u"}, {"age", 31}, {"profile", {{"gender", "f"}, {"job", "pilot"}}}}));
    EXPECT_EQ(Read(record.Child("profile").Child("job")), "pilot");

    auto leaf = record.Child("profile/job").GetValue();
    ExpectCompleted(leaf);
    EXPECT_EQ(leaf->result().key(), "job");
    EXPECT_TRUE(leaf->result().exists());

    auto missing = record.Child("nothing/here").GetValue();
    ExpectCompleted(missing);
    EXPECT_FALSE(missing->result().exists());
    EXPECT_EQ(missing->result().GetRawJsonValue(), "null");

    ExpectCompleted(record.Child("profile").RemoveValue());
    ExpectCompleted(record.Child("age").SetValue(nullptr));
    EXPECT_EQ(Read(record), (Json{{"userId", "u"}}));
}

TEST_F(Data, PushedChildrenKeepTheOrderTheyWereMadeIn) {
    auto inbox = client->database().Reference("notifications/" + ann.uid);
    std::vector<std::string> keys;
    for (int i = 0; i < 3; ++i) {
        auto child = inbox.Push();
        keys.push_back(child.key());
        ExpectCompleted(child.SetValue({{"title", "n" + std::to_string(i)}, {"is_read", 0}}));
    }
    auto read = inbox.GetValue();
    ExpectCompleted(read);
    std::vector<std::string> titles;
    for (const auto& child : read->result().children()) titles.push_back(child.Child("title").value());
    EXPECT_EQ(titles, (std::vector<std::string>{"n0", "n1", "n2"}));
    EXPECT_EQ(read->result().children().front().key(), keys.front());

    // Several children in one update, as the inbox marks its selected rows read.
    ExpectCompleted(inbox.UpdateChildren({{keys[0] + "/is_read", 1}, {keys[2], nullptr}}));
    auto after = inbox.GetValue();
    ExpectCompleted(after);
    EXPECT_EQ(after->result().childrenCount(), 2u);
    EXPECT_EQ(after->result().Child(keys[0] + "/is_read").value(), 1);
}

TEST_F(Data, RulesRefusingAnotherUsersRecordsFailTheTask) {
    auto bobClient = NewClient();
    AuthUser bob = SignUp(*bobClient, "bob@example.com");
    ExpectCompleted(bobClient->database().Reference("users/" + bob.uid).SetValue({{"email", bob.email}}));

    auto theirs = client->database().Reference("users/" + bob.uid);
    auto theirInbox = client->database().Reference("notifications/" + bob.uid);
    EXPECT_EQ(Outcome(theirs.GetValue()), "PERMISSION_DENIED");
    EXPECT_EQ(Outcome(theirs.Child("email").SetValue("mine@example.com")), "PERMISSION_DENIED");
    EXPECT_EQ(Outcome(theirInbox.Push().SetValue("spam")), "PERMISSION_DENIED");
    EXPECT_EQ(Outcome(client->database().Reference("users").GetValue()), "PERMISSION_DENIED");
    auto bobsRead = bobClient->database().Reference("users/" + bob.uid + "/email").GetValue();
    ExpectCompleted(bobsRead);
    EXPECT_EQ(bobsRead->result().value(), bob.email) << "nothing was changed";

    client->auth().SignOut();
    EXPECT_EQ(Outcome(record.GetValue()), "PERMISSION_DENIED") << "signed out, nobody owns anything";
}

TEST_F(Data, KeysWithForbiddenCharactersAreRefusedBeforeSending) {
    for (const char* key : {"a.b", "a#b", "a$b", "a[0]", "tab\tkey", "\x7f"}) {
        auto at = record.Child(key);
        EXPECT_FALSE(at.isValid()) << key;
        EXPECT_EQ(Outcome(at.SetValue(1)), "INVALID_PATH") << key;
        EXPECT_EQ(Outcome(at.GetValue()), "INVALID_PATH") << key;
        EXPECT_EQ(Outcome(at.Child("below").RemoveValue()), "INVALID_PATH") << key;
        EXPECT_EQ(Outcome(record.UpdateChildren({{std::string(key) + "/x", 1}})), "INVALID_PATH") << key;
        EXPECT_EQ(Outcome(record.SetValue({{key, 1}})), "INVALID_PATH") << key;
    }
    EXPECT_EQ(Outcome(record.SetRawJsonValue("{not json")), "INVALID_JSON");
    EXPECT_EQ(Outcome(record.GetValue()), "completed");
    EXPECT_EQ(Read(record), nullptr) << "nothing reached the server";
}

TEST_F(Data, KeysAndValuesTheServerWouldRefuseAreRefusedBeforeSending) {
    // The record sits two keys below the root, so its leaves may nest 29 levels deep.
    auto nested = [](int levels) {
        Json value = 1;
        for (int i = 0; i < levels; ++i) value = Json{{"k", value}};
        return value;
    };
    std::string deepPath = "k";
    for (int i = 1; i < 30; ++i) deepPath += "/k";

    EXPECT_EQ(Outcome(record.SetValue(nested(30))), "INVALID_PATH");
    EXPECT_EQ(Outcome(record.UpdateChildren({{"a", nested(29)}})), "INVALID_PATH");
    EXPECT_EQ(Outcome(record.UpdateChildren({{deepPath, 1}})), "INVALID_PATH");
    EXPECT_EQ(Outcome(record.Child("\xED\xA0\x80").SetValue(1)), "INVALID_PATH");
    EXPECT_EQ(Outcome(record.SetValue({{"title", "\xE0\x80\xAF"}})), "INVALID_PATH");
    EXPECT_EQ(Outcome(record.UpdateChildren({{"tags", {"ok", "\xC3"}}})), "INVALID_PATH");
    EXPECT_EQ(Read(record), nullptr) << "nothing reached the server";

    ExpectCompleted(record.SetValue(nested(29)));
    ExpectCompleted(record.UpdateChildren({{"k/k", nested(27)}}));
    EXPECT_EQ(Read(record), nested(29));
}

TEST_F(Data, AllowedKeysAreEscapedSoTheyNameExactlyThemselves) {
    const std::vector<std::string> keys = {"a b", "q?x=1", "amp&auth=x", "100%", "plus+sign", "ünï", "-_~"};
    Json expected = Json::object();
    for (const auto& key : keys) {
        ExpectCompleted(record.Child("notes").Child(key).SetValue(key));
        expected[key] = key;
    }
    EXPECT_EQ(Read(record.Child("notes")), expected);
    EXPECT_EQ(Read(record.Child("notes/q?x=1")), "q?x=1");
}

TEST_F(Data, TheCatalogueIsPublicToRead) {
    httplib::Client admin("127.0.0.1", std::stoi(server->url().substr(server->url().rfind(':') + 1)));
    auto put = admin.Put("/Starlume/AssetBundles/comets.json?auth=" + server->AdminToken(),
                         R"({"FileSize": 1024, "Url": "http://x/comets", "Version": 2})", "application/json");
    ASSERT_TRUE(put);
    ASSERT_EQ(put->status, 200);

    client->auth().SignOut();
    auto read = client->database().Reference("Starlume/AssetBundles").GetValue();
    ExpectCompleted(read);
    auto comets = read->result().Child("comets");
    EXPECT_EQ(comets.key(), "comets");
    EXPECT_EQ(comets.Child("FileSize").value(), 1024);
    EXPECT_EQ(comets.Child("Url").value(), "http://x/comets");
    EXPECT_EQ(Outcome(client->database().Reference("Starlume/AssetBundles/comets/Version").SetValue(3)),
              "PERMISSION_DENIED");
}

} // namespace
} // namespace starlume::hosted::testing
