#include "screens/CloudSaveLayer.h"

#include "engine/Label.h"
#include "framework/CloudStoreManager.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/PopupSchedule.h"
#include "screens/ScreenSupport.h"

namespace {
const engine::Color3B kNoticeColour{255, 255, 0};
}  // namespace

bool CloudSaveLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("CLOUD SAVE");
  AddButton(kTagSave, screens::Centre(100), {420, 140});
  AddButton(kTagLoad, screens::Centre(-100), {420, 140});
  return true;
}

void CloudSaveLayer::OnShow() {
  OverlayLayer::OnShow();
  if (MainLayer* main = GameManager::GetMainLayer()) main->setCloudSaveIntroductionDone(true);
  CloudStoreManager* cloud = CloudStoreManager::Instance();
  if (cloud->IsAvailable() && !cloud->IsSignedIn()) cloud->SignIn();
  ShowNotice();
}

std::string CloudSaveLayer::GetNotice() const {
  return notice_ && notice_->isVisible() ? notice_->getString() : "";
}

void CloudSaveLayer::ShowNotice() {
  CloudStoreManager* cloud = CloudStoreManager::Instance();
  std::string text;
  if (!cloud->IsAvailable()) {
    text = GameManager::Instance()->GetAndroidPlatform() == 2 ? "Amazon games client not initialized!"
                                                              : "Cloud sync not supported.";
  } else if (!cloud->IsSignedIn()) {
    // Without a signed-in player a save would go nowhere.
    text = "Not signed in to the cloud.";
  }
  if (!notice_ && !text.empty()) {
    notice_ = engine::Label::create(style::kFontSmall, text, engine::Label::Alignment::Center);
    if (!notice_) return;
    notice_->setAnchorPoint({0.5f, 0.55f});
    notice_->setScale(0.8f);
    notice_->setColor(kNoticeColour);
    notice_->setPosition({screens::Centre().x, screens::Centre().y * 0.6f});
    addChild(notice_, 60);
  }
  if (notice_) {
    notice_->setString(text);
    notice_->setVisible(!text.empty());
  }
}

void CloudSaveLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (screens::IsBaseTag(sender->getTag())) {
    OverlayLayer::MenuCallback(sender);
    return;
  }
  GameManager* gm = GameManager::Instance();
  MainLayer* main = GameManager::GetMainLayer();
  // Saving or loading needs a cloud that is there and a player signed in to it; a refused tap
  // says why instead of reporting a success that did not happen.
  CloudStoreManager* cloud = CloudStoreManager::Instance();
  const bool available = cloud->IsAvailable() && cloud->IsSignedIn();
  if (!available) ShowNotice();
  if (sender->getTag() == kTagSave) {
    if (!available || !main) {
      gm->PlayAudio("notenoughcash", false, 1.0f, false);
      return;
    }
    main->SaveState(true, true);
    lastMessage_ = "Game progress saved to the cloud.";
  } else if (sender->getTag() == kTagLoad) {
    // Never replace the game with the defaults of an empty or absent cloud.
    if (!available || !main || !gm->HasStateStoredOnCloud()) {
      gm->PlayAudio("notenoughcash", false, 1.0f, false);
      return;
    }
    main->LoadState(true, true, true, true, true);
    main->OnStateLoaded();
    lastMessage_ = "Game progress loaded from the cloud.";
  }
}

void RegisterCloudSaveLayer() {
  GameManager::RegisterScreen(MenuLayerId::CloudSave, [] { return CloudSaveLayer::create(); });
  // The introduction, armed by the platform level-up where the build has a cloud.
  PopupRow row{MenuLayerId::CloudSave, PopupStep::CloudSaveIntroduction};
  row.countdown = PopupCountdown::OpenWhenRunOut;
  row.lock = true;
  RegisterPopup(row);
}
