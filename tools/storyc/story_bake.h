#pragma once
// Baking: the stored chapter trees the game plays, made from the story sources with the
// game's importer and completed by the authoring rules (story_rules.h): choice labels and
// prices from the links' display texts, the cue handlers of the start and end event lists,
// the speaker label; Arabic labels in display form.

#include <ostream>
#include <string>

#include "import_stage.h"
#include "story/stored_chapter.h"

using story::StoredChapter;

// The stored form of one imported chapter.
StoredChapter bakeChapter(const ImportedChapter& chapter, const std::string& rootName,
                          const ImportStage& stage);

// Bakes content/stories/<short>/CHAPTER<N>.txt (N 1 to 14) of every language folder into
// OUT/Chapters/local_<short>/<short>Chapter<N>.chapter and removes stored chapters there
// that no source makes any more. Returns the exit status: 1 when a file could not be baked.
int bakeAll(ImportStage& stage, const std::string& contentDir, const std::string& outDir, std::ostream& out,
            std::ostream& err);
