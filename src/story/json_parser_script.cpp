#include "story/json_parser_script.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void JsonParserScript::ImportChapter1() {}
void JsonParserScript::ImportChapter2() {}
void JsonParserScript::ImportChapter3() {}
void JsonParserScript::ImportChapter4() {}
void JsonParserScript::ImportChapter5() {}
void JsonParserScript::ImportChapter6() {}
void JsonParserScript::ImportChapter7() {}
void JsonParserScript::ImportChapter8() {}
void JsonParserScript::ImportChapter9() {}
void JsonParserScript::ImportChapter10() {}
void JsonParserScript::ImportChapter11() {}
void JsonParserScript::ImportChapter12() {}
void JsonParserScript::ImportChapter13() {}
void JsonParserScript::ImportChapter14() {}
void JsonParserScript::ImportChapter15() {}
void JsonParserScript::ImportAllAtOnce() {}
void JsonParserScript::GetText(int chapID) {}
void JsonParserScript::ParseData() {}
void JsonParserScript::FixNames() {}
void JsonParserScript::GetPassages() {}
void JsonParserScript::FixCaps(std::string& text) {}
const platform::OperationTable* JsonParserScript::operations() const { return {}; }
void JsonParserScript::importChapter(int n) {}
std::string JsonParserScript::ReplaceNames(std::string lng, std::string text) { return {}; }
platform::Routine JsonParserScript::_GetText(std::string chapID) { co_return; }
