#pragma once
// The one object through which the game talks to the social network, over the host application's
// social class: log-in, the player's user id, the pending game requests friends sent, sending game
// requests, analytics events and the addresses of profile pictures.
//
// Every operation that waits for the network stores its callback in one slot per kind of answer
// (a later call replaces it), calls the host and returns; the host's answer arrives later on the
// main thread through a Native... operation, which does its own work, fires the slot once and
// empties it. The game-request slot is the exception: it fires for every result until the next
// request replaces it. A host without a method makes that call nothing: its callback never fires.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A social-network user id or request id that may be used in paths, addresses, requests and saved
// lists: 1 to 64 ASCII letters, digits, '_' or '-'. The network's ids are digits.
bool IsValidSocialId(std::string_view id);
// Where a user's downloaded profile picture is kept in the writable folder
// ("fb_profile_picture_" + id + ".jpg"); "" for an id that fails IsValidSocialId.
std::string ProfilePicturePath(std::string_view userId);

// One user of the social network.
struct FacebookUserDetails {
  FacebookUserDetails(std::string userId, std::string name, std::string firstName, std::string lastName,
                      int gender, bool installed, int score);
  std::string GetPictureURL(int size) const;
  bool IsPictureSilhouette() const { return false; }

  std::string userId;
  std::string name;
  std::string firstName;
  std::string lastName;
  int gender;      // 0 not given, 1 male, 2 female
  bool installed;  // the user has the game
  int score;       // -1 for none
};

// One pending game request from a friend; its kind is told by the exact message.
struct FacebookGameRequestDetails {
  FacebookGameRequestDetails(std::string requestId, std::string data, std::string senderId,
                             std::string message);

  std::string requestId;
  std::string data;  // a text of the host's that the game does not read
  std::string senderId;
  std::string message;
};

// What a game-request callback is told.
enum GameRequestResult { GameRequestSent = 0, GameRequestFailed = 1, GameRequestNotSent = 2 };

// The recipients of the latest game-request result; emptied when the next result arrives.
extern std::vector<std::string> g_GameRequestResultUsersList;

class FacebookManager {
 public:
  using BoolCallback = std::function<void(bool ok)>;
  using IntCallback = std::function<void(int result)>;
  using DeleteCallback = std::function<void(bool ok, const std::string& requestId)>;
  using GameRequestCallback = std::function<void(int result, std::vector<std::string>& recipientIds)>;

  // The game's request messages and titles: the receiving game tells the kinds apart by them, so
  // they are a protocol between players and must stay byte for byte.
  static constexpr const char* kInviteMessage = "Let's play Gushmore!";
  static constexpr const char* kInviteTitle = "Business with friends!";
  static constexpr const char* kGiftMessage = "Take this surprise Gift!";
  static constexpr const char* kGiftTitle = "Send a Gift";
  static constexpr const char* kAskForGiftMessage = "Please send me a Gift!";
  static constexpr const char* kAskForGiftTitle = "Ask for a Gift";
  static constexpr const char* kStockholderInviteMessage = "Invest in my stocks in Gushmore!";
  static constexpr const char* kStockholderInviteTitle = "Get Stockholders!";
  static constexpr const char* kInvestMessage = "I'm investing in your stocks in Gushmore!";
  static constexpr const char* kInvestTitle = "Invest in Friend!";
  // The network's id of the game's gift object.
  static constexpr const char* kGiftObjectId = "460357284615023";
  static constexpr const char* kMeDetailsFields = "id,first_name,last_name,name,gender";
  static constexpr const char* kFriendsDetailsFields = "id,first_name,last_name,name,gender,installed";
  // Where profile pictures are asked for (a secure address of the network's graph host).
  static constexpr const char* kDefaultGraphBaseURL = "https://graph.facebook.com/";

  // Made on first use; a manager constructed elsewhere (a test's) takes the place while it lives.
  static FacebookManager* Instance();
  // Ends the one made on first use (the process ends; tests start afresh).
  static void DestroyInstance();
  FacebookManager();
  ~FacebookManager();
  FacebookManager(const FacebookManager&) = delete;
  FacebookManager& operator=(const FacebookManager&) = delete;

  bool IsAvailable() const { return true; }
  // Readies the host's side; the host's answers reach this manager from now on.
  void Init();
  // Asked of the host every time: the bridge keeps no log-in state of its own.
  bool IsLoggedIn();
  void LogIn(BoolCallback done);
  // Forgets the own details, the friends and the scores (pending requests stay); done at once.
  void LogOut(const std::function<void()>& done);
  std::string GetMeUserId();
  // The picture address of a user; "" for an id that fails IsValidSocialId (nothing to ask for).
  std::string GetPictureURL(const std::string& userId, int size) const;
  std::string GetMePictureURL(int size);
  void SetGraphBaseURL(std::string base) { graphBaseURL_ = std::move(base); }

  // --- pending requests ---
  void FetchPendingGameRequests(BoolCallback done);
  int GetPendingGameRequestsCount() const { return static_cast<int>(pending_.size()); }
  // Null out of range; the record lives until the next fetch or its deletion.
  FacebookGameRequestDetails* GetPendingGameRequest(int index) const;
  // Drops the record from the list at once (when it is there) and asks the host to delete its id.
  void GameRequestDeletePending(FacebookGameRequestDetails* request, DeleteCallback done);
  void GameRequestDeletePending(const std::string& requestId, DeleteCallback done);

  // --- sending ---
  void GameRequest(const std::string& message, const std::string& title, const std::string& data, bool flag,
                   GameRequestCallback done);
  void GameRequestActionSend(const std::string& message, const std::string& title,
                             const std::string& objectId, bool flag, GameRequestCallback done);
  void GameRequestActionSend(const std::string& message, const std::string& title,
                             const std::string& objectId, const std::string& recipientId,
                             GameRequestCallback done);
  void GameRequestActionAskFor(const std::string& message, const std::string& title,
                               const std::string& objectId, bool flag, GameRequestCallback done);
  void OnAppEvent(const std::string& name);

  // --- details (the game never fetches them; a host may still answer) ---
  void FetchMeDetails(BoolCallback done);
  void FetchFriendsDetails(BoolCallback done);
  const FacebookUserDetails* GetMeDetails() const { return me_.get(); }
  int GetFriendsCount() const { return static_cast<int>(friends_.size()); }
  const FacebookUserDetails* GetFriendDetails(int index) const;
  // The host's "key=value,key=value" details text as a record.
  static FacebookUserDetails ParseDetails(std::string_view text, bool own);

  // --- the host's answers (main thread) ---
  void NativeOnLogin(bool ok);
  void NativeOnFetchMeDetails(bool ok);
  void NativeOnFetchFriendsDetails(bool ok);
  void NativeOnFetchPendingGameRequest(const std::string& requestId, const std::string& message,
                                       const std::string& third, const std::string& senderId);
  void NativeOnFetchPendingGameRequests(bool ok);
  void NativeOnDeletePendingGameRequest(bool ok, const std::string& requestId);
  // The host's result code (-1 failed, 0 not sent, 1 sent with the recipients' ids joined by ",").
  void NativeOnGameRequestResult(int hostCode, const std::string& recipientIds);
  void OnGameRequestCompletionResult(int result, std::vector<std::string>& recipientIds);
  void OnInviteFriendsCompletionResult(int result);

  // --- operations that keep nothing and never call back ---
  void RenewSystemCredentials(const BoolCallback&) {}
  bool HasPermission(const std::string&) const { return false; }
  void RequestReadPermission(const std::string&, const BoolCallback&) {}
  void RequestPostPermission(const std::string&, const BoolCallback&) {}
  void OnAppEventActivateApp() {}
  void OnAppEvent(const std::string&, const std::string&, const std::string&) {}
  void OnAppEvent(const std::string&, const std::string&, int) {}
  void OnAppEvent(const std::string&, const std::string&, float) {}
  void OnAppEvent(const std::string&, const std::string&, double) {}
  void InviteFriends(const std::string&, const std::string&, const IntCallback&) {}
  void GameRequestTo(const std::string&, const std::string&, const std::string&, const std::string&,
                     const IntCallback&) {}
  void SubmitScore(int, const BoolCallback&) {}
  void FetchScores(const std::function<void(std::vector<FacebookUserDetails*>&)>&) {}

  // --- the fetched scores (nothing fills them) ---
  void ClearFetchedScores();
  int GetMePositionOnLeaderboard();
  int GetMeScore();

 private:
  template <class Callback>
  static void FireOnce(Callback& slot, auto... args) {
    Callback callback = std::move(slot);
    slot = nullptr;
    if (callback) callback(args...);
  }

  std::unique_ptr<FacebookUserDetails> me_;
  std::vector<std::unique_ptr<FacebookUserDetails>> friends_;
  std::vector<std::unique_ptr<FacebookGameRequestDetails>> pending_;
  std::vector<std::unique_ptr<FacebookUserDetails>> scores_;
  bool fetchingMe_ = false;
  bool fetchingScores_ = false;
  bool fetchingFriends_ = false;
  bool fetchingPending_ = false;

  IntCallback inviteResult_;
  GameRequestCallback gameRequestResult_;
  IntCallback requestToResult_;
  BoolCallback loginResult_;
  BoolCallback meDetailsResult_;
  BoolCallback friendsDetailsResult_;
  BoolCallback pendingRequestsResult_;
  DeleteCallback deleteResult_;

  std::string graphBaseURL_ = kDefaultGraphBaseURL;
};
