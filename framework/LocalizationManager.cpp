#include "framework/LocalizationManager.h"

#include "engine/Files.h"

namespace {

LocalizationManager* g_instance = nullptr;

}  // namespace

LocalizationManager* LocalizationManager::Instance() {
  if (!g_instance) new LocalizationManager();  // registers itself; lives until the process ends
  return g_instance;
}

// The one made last is the one in use; when it ends the one before it is in use again.
LocalizationManager::LocalizationManager() : previous_(g_instance) { g_instance = this; }

LocalizationManager::~LocalizationManager() {
  if (g_instance == this) g_instance = previous_;
}

bool LocalizationManager::LoadLanguage(const char* plistFile, LanguageType language) {
  if (!plistFile) return false;
  engine::PlistValue table;
  std::string path = engine::Files::shared().fullPathFor(plistFile);
  if (path.empty()) path = plistFile;  // a path outside the search folders
  if (!engine::loadPlistFile(path, table) || !table.isDict()) return false;
  tables_.emplace(language, std::move(table));  // the first table stays
  return true;
}

std::string LocalizationManager::LocalizedString(const char* key, const std::string& def) const {
  return LocalizedString(key, currentLanguage_, def);
}

std::string LocalizationManager::LocalizedString(const char* key, LanguageType language,
                                                 const std::string& def) const {
  auto it = tables_.find(language);
  if (!key || it == tables_.end()) return def;
  const engine::PlistValue* value = it->second.find(key);
  if (!value || !value->isString()) return def;
  std::string text = value->asString();
  return text.empty() ? def : text;
}

bool LocalizationManager::IsLatinLanguage(LanguageType language) {
  switch (language) {
    case LanguageType::Chinese:
    case LanguageType::Russian:
    case LanguageType::Korean:
    case LanguageType::Japanese:
      return false;
    default:
      return true;
  }
}
