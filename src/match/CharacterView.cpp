#include "match/CharacterView.h"

void CharacterView::OnEnable() {
    // A skin without a controller simply stands still; that is a content slip, not worth a crash.
    if (anim) anim->SetFloat("Speed_f", moveSpeed);
}
