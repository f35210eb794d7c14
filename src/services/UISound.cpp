/*
 * Puts the on or off glyph into the menu's labels through the shared Instance, leaving the screen
 * unchanged when either is missing.
 */
#include "services/UISound.h"

void UISound::UpdateSoundIcon(bool isSound) {
    UISound* ui = Instance.Get();
    if (!ui || !ui->soundImage) return;
    ui->soundImage->text = isSound ? ui->soundOnSprite : ui->soundOffSprite;
}

void UISound::UpdateMusicIcon(bool isMusic) {
    UISound* ui = Instance.Get();
    if (!ui || !ui->musicImage) return;
    ui->musicImage->text = isMusic ? ui->musicOnSprite : ui->musicOffSprite;
}
