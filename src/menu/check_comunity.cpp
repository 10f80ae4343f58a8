#include "menu/check_comunity.h"

// Skeleton: the bodies are filled in by the subsystem that owns this file.
#pragma GCC diagnostic ignored "-Wunused-parameter"

void CheckComunity::OpenFacebook() {}
void CheckComunity::OpenYoutube() {}
void CheckComunity::OpenPinterest() {}
void CheckComunity::OpenInstagram() {}
void CheckComunity::Share() {}
void CheckComunity::CheckCommunity() {}
void CheckComunity::DisableButtons(int i) {}
void CheckComunity::ShowAfter() {}
const platform::OperationTable* CheckComunity::operations() const { return {}; }
void CheckComunity::visitRefs(platform::RefVisitor& v) {}
