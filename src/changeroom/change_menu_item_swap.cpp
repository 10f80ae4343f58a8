/*
 * Steps through a list of pictures, one shown at a time, and passes the new index to the change
 * room. onStart takes the saved index for the item's kind and shows it without telling the room,
 * which loads its saved ids itself. Taps, drags and the named operations then all go through
 * NextItem and PreviousItem, which share currentItem.
 */
#include "changeroom/change_menu_item_swap.h"

#include <algorithm>

#include "changeroom/game_control.h"
#include "model/progress.h"
#include "platform/application.h"
#include "platform/log.h"

namespace changeroom {

using platform::SceneObject;

namespace {

// An index outside the list or an empty reference is passed over, so callers need not check first.
void setShown(const std::vector<platform::Ref<SceneObject>>& items, int i, bool on) {
    if (i < 0 || i >= static_cast<int>(items.size())) return;
    if (SceneObject* o = items[static_cast<std::size_t>(i)].get()) o->setActive(on);
}

}  // namespace

void ChangeMenuItemSwap::onStart() {
    if (isHair)
        currentItem = model::progress().clothes(model::ClothesPart::Hair);
    else if (isOutfit)
        currentItem = model::progress().clothes(model::ClothesPart::Outfit);
    else if (isLips)
        currentItem = model::progress().clothes(model::ClothesPart::Lips);
    // A saved id from a build with more items starts on the nearest item there is.
    if (!items.empty()) currentItem = std::clamp(currentItem, 0, static_cast<int>(items.size()) - 1);
    // Whatever pictures the scene left on go off first, so only the current one stays.
    for (int i = 0; i < static_cast<int>(items.size()); ++i) setShown(items, i, false);
    setShown(items, currentItem, true);
}

// Only the first kind flag that is set counts, hair before outfit before lips; with none set the
// room hears nothing.
void ChangeMenuItemSwap::tellChangeRoom() {
    GameControl* room = GameControl::Instance.get();
    if (!room) return;
    if (isHair)
        room->ChangeHair(currentItem);
    else if (isOutfit)
        room->ChangeOutfit(currentItem);
    else if (isLips)
        room->ChangeLips(currentItem);
}

void ChangeMenuItemSwap::NextItem() {
    if (items.empty()) {
        platform::Log::write("ChangeMenuItemSwap: no items on " + object().name());
        return;
    }
    setShown(items, currentItem, false);
    currentItem += 1;
    // Wraps past the end: with 4 items, 3 becomes 4 and then 0.
    if (currentItem >= static_cast<int>(items.size()) || currentItem < 0) currentItem = 0;
    setShown(items, currentItem, true);
    tellChangeRoom();
}

void ChangeMenuItemSwap::PreviousItem() {
    if (items.empty()) {
        platform::Log::write("ChangeMenuItemSwap: no items on " + object().name());
        return;
    }
    setShown(items, currentItem, false);
    currentItem -= 1;
    // Wraps before the start: with 4 items, 0 becomes -1 and then 3.
    if (currentItem < 0 || currentItem >= static_cast<int>(items.size()))
        currentItem = static_cast<int>(items.size()) - 1;
    setShown(items, currentItem, true);
    tellChangeRoom();
}

// A tap steps forward; a drag then steps by its direction, so a drag to the left ends on
// the item shown before the press and a drag to the right two items on.
void ChangeMenuItemSwap::onPointerDown(const platform::PointerEvent& e) {
    startX = e.position.x;
    NextItem();
}

// The press has stepped already: from index 2 of 5 items it shows 3, then a left drag gives 2 and
// a right drag 4. A drag ending at the same x steps forward.
void ChangeMenuItemSwap::onEndDrag(const platform::PointerEvent& e) {
    float x = e.position.x;
    if (x > startX)
        NextItem();
    else if (x < startX)
        PreviousItem();
    else
        NextItem();
}

const platform::OperationTable* ChangeMenuItemSwap::operations() const {
    static const platform::OperationTable table = platform::OperationTable::Builder<ChangeMenuItemSwap>()
                                                      .add("NextItem", &ChangeMenuItemSwap::NextItem)
                                                      .add("PreviousItem", &ChangeMenuItemSwap::PreviousItem)
                                                      .build();
    return &table;
}

}  // namespace changeroom
