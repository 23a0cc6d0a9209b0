// The social-network bridge over a scripted host: callback slots that fire once (the game-request
// one for every result), the pending list, deletions, result codes, details and picture addresses.
#include <gtest/gtest.h>

#include "engine/Files.h"
#include "framework/FacebookManager.h"
#include "host/FakeHost.h"
#include "host/Host.h"

namespace {

// Each test plays the host: it calls the manager, checks what the fake recorded, then delivers the
// answer by hand, so nothing is answered until the test says so.
class FacebookManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { facebook.Init(); }
  host::FakeHost fakeHost;
  // Members are built in this order and destroyed in reverse, so the bridge is in place before the
  // manager is constructed and remains until after it is gone.
  host::ScopedBridge bridge{fakeHost.bridge()};
  FacebookManager facebook;  // the singleton while it lives
};

TEST_F(FacebookManagerTest, TheConstructedManagerIsTheSingletonAndHearsTheHost) {
  EXPECT_EQ(FacebookManager::Instance(), &facebook);
  EXPECT_EQ(fakeHost.count("init"), 1);
  EXPECT_TRUE(facebook.IsAvailable());
  EXPECT_FALSE(facebook.IsLoggedIn());
  fakeHost.setResult("isLoggedIn", true);
  EXPECT_TRUE(facebook.IsLoggedIn());  // asked each time
  // A method the host lacks yields a plain default, false here and an empty text for the user id,
  // even though an answer of true was set before.
  fakeHost.setMissing("isLoggedIn");
  EXPECT_FALSE(facebook.IsLoggedIn());
  fakeHost.setMissing("getMeUserId");
  EXPECT_EQ(facebook.GetMeUserId(), "");
}

// There is one log-in slot. The second call overwrites the first callback, though the host is
// asked both times, and the first answer empties the slot, so the later success reaches nobody.
TEST_F(FacebookManagerTest, TwoLogInsBeforeTheAnswerFireOnlyTheSecondOnce) {
  std::vector<std::string> fired;
  facebook.LogIn([&](bool ok) { fired.push_back(std::string("first ") + (ok ? "ok" : "fail")); });
  facebook.LogIn([&](bool ok) { fired.push_back(std::string("second ") + (ok ? "ok" : "fail")); });
  EXPECT_EQ(fakeHost.count("logIn"), 2);
  fakeHost.deliverLogin(false);
  fakeHost.deliverLogin(true);  // the slot is empty now
  EXPECT_EQ(fired, std::vector<std::string>{"second fail"});
}

TEST_F(FacebookManagerTest, AMissingHostMethodKeepsTheCallbackUnfired) {
  fakeHost.setMissing("fetchPendingGameRequests");
  int fired = 0;
  // The request cannot reach the host, yet no failure is reported: the callback just waits in its
  // slot.
  facebook.FetchPendingGameRequests([&](bool) { ++fired; });
  EXPECT_EQ(fired, 0);
  // An answer that arrives after all still fires it.
  fakeHost.deliverPending({}, false);
  EXPECT_EQ(fired, 1);
}

TEST_F(FacebookManagerTest, PendingRequestsAreHeldInOrderAndAFetchForgetsThem) {
  std::vector<bool> answers;
  facebook.FetchPendingGameRequests([&](bool ok) { answers.push_back(ok); });
  // The fake's fields run request id, message, sender id, data, which the checks below pin down by
  // giving each its own letter.
  fakeHost.deliverPending({{"r1", "m1", "s1", "t1"}, {"r2", "m2", "s2", ""}}, true);
  EXPECT_EQ(answers, std::vector<bool>{true});
  ASSERT_EQ(facebook.GetPendingGameRequestsCount(), 2);
  const FacebookGameRequestDetails* second = facebook.GetPendingGameRequest(1);
  EXPECT_EQ(second->requestId, "r2");
  EXPECT_EQ(second->senderId, "s2");
  EXPECT_EQ(second->message, "m2");
  EXPECT_EQ(facebook.GetPendingGameRequest(0)->data, "t1");
  EXPECT_EQ(facebook.GetPendingGameRequest(2), nullptr);
  EXPECT_EQ(facebook.GetPendingGameRequest(-1), nullptr);
  // The list is emptied by the call itself, before any answer, so pointers from
  // GetPendingGameRequest must not be kept across a fetch. A null callback is accepted.
  facebook.FetchPendingGameRequests(nullptr);
  EXPECT_EQ(facebook.GetPendingGameRequestsCount(), 0);
  // A failed answer keeps what came before it.
  fakeHost.deliverPending({{"r3", "m3", "s3", ""}}, false);
  EXPECT_EQ(facebook.GetPendingGameRequestsCount(), 1);
}

TEST_F(FacebookManagerTest, DeletingDropsTheRecordAtOnceAndTheAnswerFiresOnce) {
  fakeHost.deliverPending({{"r1", "m", "s", ""}, {"r2", "m", "s", ""}, {"r3", "m", "s", ""}}, true);
  std::vector<std::string> answers;
  // The argument is the list's own record, which the call removes, so the id has to reach the host
  // before the record is lost. The record goes without waiting for the host's answer, and r3 moves
  // up to index 1.
  facebook.GameRequestDeletePending(facebook.GetPendingGameRequest(1), [&](bool ok, const std::string& id) {
    answers.push_back(id + (ok ? " ok" : " failed"));
  });
  ASSERT_EQ(facebook.GetPendingGameRequestsCount(), 2);
  EXPECT_EQ(facebook.GetPendingGameRequest(1)->requestId, "r3");
  ASSERT_NE(fakeHost.last("deletePendingGameRequest"), nullptr);
  EXPECT_EQ(std::get<std::string>(fakeHost.last("deletePendingGameRequest")->args[0]), "r2");
  // A failed deletion is reported to the callback but does not bring r2 back: the count is still 2
  // further down. The second answer finds the slot empty.
  fakeHost.deliverDeletePendingGameRequest(false, "r2");
  fakeHost.deliverDeletePendingGameRequest(true, "r2");
  EXPECT_EQ(answers, std::vector<std::string>{"r2 failed"});
  // A record that is not in the list: the list stays, the host is still asked.
  FacebookGameRequestDetails stray("r9", "", "s", "m");
  facebook.GameRequestDeletePending(&stray, nullptr);
  EXPECT_EQ(facebook.GetPendingGameRequestsCount(), 2);
  EXPECT_EQ(std::get<std::string>(fakeHost.last("deletePendingGameRequest")->args[0]), "r9");
}

// Codes 1, -1 and 0 become sent, failed and not sent, and any recipients given with the last two
// are dropped. Code 2 stands for a code the manager does not know: the callback is not called at
// all, yet the shared recipient list is still emptied.
TEST_F(FacebookManagerTest, HostResultCodesMapOntoRequestResults) {
  const struct {
    int hostCode;
    const char* ids;
    std::vector<int> results;
    // The ids are split at each comma and empty pieces are kept, so "a,b," gives three entries,
    // the last one empty. A wholly empty text gives no entries rather than one empty one.
    std::vector<std::string> recipients;
  } rows[] = {
      {1, "a,b,", {GameRequestSent}, {"a", "b", ""}},
      {1, "1,,2,", {GameRequestSent}, {"1", "", "2", ""}},
      {1, "", {GameRequestSent}, {}},
      {-1, "a", {GameRequestFailed}, {}},
      {0, "a", {GameRequestNotSent}, {}},
      {2, "a", {}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.hostCode);
    // Seeding the global list shows that each result replaces it, even when there are no
    // recipients to store.
    g_GameRequestResultUsersList = {"stale"};
    std::vector<int> results;
    std::vector<std::string> recipients;
    // Each pass must register its own callback: the slot is not emptied by a result, and the
    // previous lambda refers to variables of a finished pass.
    facebook.GameRequest(FacebookManager::kInviteMessage, FacebookManager::kInviteTitle, "", false,
                         [&](int result, std::vector<std::string>& ids) {
                           results.push_back(result);
                           recipients = ids;
                         });
    fakeHost.deliverGameRequestResult(row.hostCode, row.ids);
    EXPECT_EQ(results, row.results);
    EXPECT_EQ(recipients, row.recipients);
    EXPECT_EQ(g_GameRequestResultUsersList, row.recipients);
  }
}

// Unlike the log-in slot, this one survives an answer, so two results raise the counter to 2.
// Asking for and sending a gift share the slot, so the second request silences the first callback.
TEST_F(FacebookManagerTest, TheGameRequestCallbackFiresForEveryResultUntilReplaced) {
  int first = 0, second = 0;
  facebook.GameRequestActionAskFor(FacebookManager::kAskForGiftMessage, FacebookManager::kAskForGiftTitle,
                                   FacebookManager::kGiftObjectId, true,
                                   [&](int, std::vector<std::string>&) { ++first; });
  fakeHost.deliverGameRequestResult(1, "7");
  fakeHost.deliverGameRequestResult(-1, "");
  EXPECT_EQ(first, 2);
  facebook.GameRequestActionSend(FacebookManager::kGiftMessage, FacebookManager::kGiftTitle,
                                 FacebookManager::kGiftObjectId, std::string("7"),
                                 [&](int, std::vector<std::string>&) { ++second; });
  fakeHost.deliverGameRequestResult(1, "7");
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
  // The texts, flags and the object id reach the host as the peers expect them.
  const host::Call* ask = fakeHost.last("gameRequestActionAskFor");
  ASSERT_NE(ask, nullptr);
  // The order is part of the agreement with the host: message, title, object id, then the flag
  // when asking or the recipient when sending. Arguments are compared by type as well as value.
  EXPECT_EQ(ask->args,
            (std::vector<host::Arg>{std::string("Please send me a Gift!"), std::string("Ask for a Gift"),
                                    std::string("460357284615023"), true}));
  const host::Call* send = fakeHost.last("gameRequestActionSend");
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(send->args,
            (std::vector<host::Arg>{std::string("Take this surprise Gift!"), std::string("Send a Gift"),
                                    std::string("460357284615023"), std::string("7")}));
}

TEST_F(FacebookManagerTest, DetailsTextsParseByExactKeys) {
  // Pairs are split at commas and keys must match whole, so first_name does not disturb name.
  // Passing true marks the player as having the game although the text has no installed key, and a
  // missing score stays -1.
  FacebookUserDetails me =
      FacebookManager::ParseDetails("id=42,name=Ann Lee,first_name=Ann,last_name=Lee,gender=female", true);
  EXPECT_EQ(me.userId, "42");
  EXPECT_EQ(me.name, "Ann Lee");
  EXPECT_EQ(me.firstName, "Ann");
  EXPECT_EQ(me.lastName, "Lee");
  EXPECT_EQ(me.gender, 2);
  EXPECT_TRUE(me.installed);  // the player has the game
  EXPECT_EQ(me.score, -1);
  FacebookUserDetails other =
      FacebookManager::ParseDetails("gender=Male,installed=TRUE,noequals,,name=a=b,id=1,id=2", false);
  EXPECT_EQ(other.gender, 0);
  EXPECT_FALSE(other.installed);
  EXPECT_EQ(other.name, "a=b");
  EXPECT_EQ(other.userId, "2");
}

TEST_F(FacebookManagerTest, OwnAndFriendsDetailsComeFromTheHostOnSuccess) {
  // Set before the answer is delivered, because the delivery carries only success or failure and
  // the details text is read from the host separately.
  fakeHost.setResult("getMeDetails", std::string("id=5,name=Me"));
  int fired = 0;
  facebook.FetchMeDetails([&](bool) { ++fired; });
  fakeHost.deliverFetchMeDetails(true);
  ASSERT_NE(facebook.GetMeDetails(), nullptr);
  EXPECT_EQ(facebook.GetMeDetails()->name, "Me");
  // The weights tell the outcomes apart: 1 from the first answer plus 10 for one immediate success
  // makes 11, while a failure would have added 100. The host is not asked a second time.
  facebook.FetchMeDetails([&](bool ok) { fired += ok ? 10 : 100; });  // held: answered at once
  EXPECT_EQ(fired, 11);
  EXPECT_EQ(fakeHost.count("fetchMeDetails"), 1);

  // The friends are read by count and then one by one. The fake gives the same text for each
  // index, so index 1, the last of two, is enough to show that the whole range was read.
  fakeHost.setResult("getFetchedFriendsCount", 2);
  fakeHost.setResult("getFetchedFriendDetails", std::string("id=9,installed=true"));
  facebook.FetchFriendsDetails(nullptr);
  fakeHost.deliverFetchFriendsDetails(true);
  ASSERT_EQ(facebook.GetFriendsCount(), 2);
  EXPECT_TRUE(facebook.GetFriendDetails(1)->installed);
  // A log-out forgets both, but not the pending requests; its callback runs at once.
  fakeHost.deliverPending({{"r1", "m", "s", ""}}, true);
  bool done = false;
  // No answer is delivered for the log-out, so the flag can only have been set during the call.
  facebook.LogOut([&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(facebook.GetMeDetails(), nullptr);
  EXPECT_EQ(facebook.GetFriendsCount(), 0);
  EXPECT_EQ(facebook.GetPendingGameRequestsCount(), 1);
}

TEST_F(FacebookManagerTest, PictureAddressesOnlyForUsableIds) {
  EXPECT_EQ(facebook.GetPictureURL("1234", 256),
            "https://graph.facebook.com/1234/picture?width=256&height=256");
  // A size of 0 falls back to 128 instead of being written into the address.
  EXPECT_EQ(facebook.GetPictureURL("1234", 0),
            "https://graph.facebook.com/1234/picture?width=128&height=128");
  // An id goes straight into an address and a file name, so characters with a meaning there, such
  // as a slash, a question mark or a hash, make it unusable, as do an empty text and one of 70
  // digits. Both functions then return an empty text, which callers must check for.
  for (const std::string& bad : {std::string("../x"), std::string("a/b"), std::string(), std::string(70, '7'),
                                 std::string("1?a=b"), std::string("1#x")}) {
    EXPECT_EQ(facebook.GetPictureURL(bad, 256), "") << bad;
    EXPECT_EQ(ProfilePicturePath(bad), "") << bad;
  }
  EXPECT_EQ(ProfilePicturePath("1234"),
            engine::Files::shared().writablePath() + "fb_profile_picture_1234.jpg");
  // The record builds the address from its own id, under the same rules as the manager.
  FacebookUserDetails user("77", "", "", "", 0, false, -1);
  EXPECT_EQ(user.GetPictureURL(64), "https://graph.facebook.com/77/picture?width=64&height=64");
  EXPECT_FALSE(user.IsPictureSilhouette());
}

}  // namespace
