// The pool of floating text messages: the pool keeps one reference to every message it made.
#include "framework/GameManagerBase.h"
#include "framework/GameObject.h"
#include "framework/TextMessage.h"

// Recycles text messages between an active and a free list. CreateTextMessage takes one from the
// tail of the free list, or makes one if that is empty, sets it up and puts it in the active list;
// FreeTextMessage and FreeAllTextMessages clean it up and move it back. ReleaseAllTextMessages
// empties the free list alone, so FreeAllTextMessages has to run first if the active messages are
// to go too.
TextMessage* GameManagerBase::GetTextMessageFromFreeList() {
  if (freeTextMessages_.tail) return freeTextMessages_.Remove(freeTextMessages_.tail);
  TextMessage* message = TextMessage::create();
  if (message) message->retain();
  return message;
}

TextMessage* GameManagerBase::CreateTextMessage(const std::string& text, engine::Vec2 position,
                                                float duration, engine::Node* parent, int zOrder) {
  return CreateTextMessage(text, GetFontNameForCurrentLanguage(), position, duration, parent, zOrder);
}

TextMessage* GameManagerBase::CreateTextMessage(const std::string& text, const std::string& fontName,
                                                engine::Vec2 position, float duration, engine::Node* parent,
                                                int zOrder) {
  TextMessage* message = GetTextMessageFromFreeList();
  if (!message) return nullptr;
  message->Setup(text, fontName, position, duration, parent, zOrder);
  activeTextMessages_.AddAfter(activeTextMessages_.tail, message);
  return message;
}

void GameManagerBase::FreeTextMessage(TextMessage* message) {
  // A message that is not active is left alone, so it can never be in the free list twice.
  List<TextMessage*>::Iterator node = activeTextMessages_.Find(message);
  if (!node) return;
  message->Cleanup();
  activeTextMessages_.Remove(node);
  freeTextMessages_.AddAfter(freeTextMessages_.tail, message);
}

void GameManagerBase::FreeAllTextMessages() {
  while (activeTextMessages_.tail) {
    TextMessage* message = activeTextMessages_.Remove(activeTextMessages_.tail);
    message->Cleanup();
    freeTextMessages_.AddAfter(freeTextMessages_.tail, message);
  }
}

void GameManagerBase::ReleaseAllTextMessages() {
  while (freeTextMessages_.tail) {
    TextMessage* message = freeTextMessages_.Remove(freeTextMessages_.tail);
    // Destroy comes before release, because giving up the pool's reference may delete the message.
    message->Destroy();
    message->release();
  }
}

// Runs Cleanup and nothing more: the object is neither released nor put in a list here, and null
// is ignored.
void GameManagerBase::MoveToTrash(GameObject* object) {
  if (object) object->Cleanup();
}
