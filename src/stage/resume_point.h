#pragma once
// Where a continued chapter resumes: when a scene line names a new background, the stage asks
// for the passage whose line it applies to become the playing chapter's resume point, saved at
// once so that it survives the app being killed. The chapter controller implements it (it
// knows the chapter and the passage on screen) and registers itself when it is created;
// without one there is no chapter to resume.

#include <string>

#include "platform/interface_ref.h"

namespace stage {

class ResumePoint {
  public:
    // `backgroundWord` names the background in the log line when there is no passage.
    virtual void KeepResumePoint(const std::string& backgroundWord) = 0;

    static inline platform::InterfaceRef<ResumePoint> Instance;

  protected:
    ~ResumePoint() = default;
};

}  // namespace stage
