/*
 * Sets the movement flag that UIMenu::OnUIDisabling reads to choose its exit.
 */
#include "interface/UIGamePlay.h"

#include "match/GlobalData.h"

void UIGamePlay::CountDown(int value) {
    (void)value;
    GlobalData::isToMove = true;
}
