#include "localisation/text_manager.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void TextManager::Init() {}
bool TextManager::LoadLanguage(std::optional<std::string> filename) { return {}; }
std::optional<std::string> TextManager::GetText(std::optional<std::string> key) { return {}; }
void TextManager::SetLanguage(std::string lang) {}
std::unordered_map<std::string, std::string> TextManager::ReadCatalogue(const std::string& text) { return {}; }
const platform::OperationTable* TextManager::operations() const { return {}; }
