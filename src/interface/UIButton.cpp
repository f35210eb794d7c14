/*
 * Hands each button press to the class that does the work and keeps no state of its own. Most
 * bodies are a single forwarded call, so sounds and the order of steps belong to the callee; Back
 * and Settings instead look up their target and click here. The two gift-panel operations make the
 * click sound and nothing more.
 */
#include "interface/UIButton.h"

#include "interface/EconomyActions.h"
#include "interface/Navigation.h"
#include "interface/UIMenu.h"
#include "interface/MatchActions.h"
#include "platform/ui/InputField.h"
#include "interface/ServiceActions.h"

// ---- the interface's own ----

void UIButton::Back() {
    ServiceActions::Click();
    // Navigation::Back decides what the press means, so an on-screen back button follows the same
    // order of pop-up, panel, page and match as the Escape key.
    if (Navigation* nav = Navigation::Instance.Get()) nav->Back();
}

void UIButton::Settings() {
    if (UIMenu* menu = UIMenu::Instance.Get()) menu->ToggleSettingsButton();
    ServiceActions::Click();
}

void UIButton::DeactiveButton(engine::GameObject& object) { object.SetActive(false); }

void UIButton::DisableButton(engine::GameObject& object) { object.SetActive(false); }

// ---- match ----

void UIButton::Play() { MatchActions::Play(); }
void UIButton::Replay() { MatchActions::Replay(); }
void UIButton::Home() { MatchActions::Home(); }
void UIButton::SetName(const engine::ui::InputField& field) { MatchActions::SetName(field.text); }

// ---- economy ----

void UIButton::Purchase() { EconomyActions::OpenShop(); }
void UIButton::PurchasePopUp() { EconomyActions::OpenCoinBox(); }
void UIButton::WatchAd() { EconomyActions::WatchAd(); }
void UIButton::FreeGift() { EconomyActions::FreeGift(); }
// Both values of the argument lead to the same report.
void UIButton::UnlockItem(bool) { EconomyActions::ReportCharacterUnlocked(); }
void UIButton::OpenFreeGiftPanel() { ServiceActions::Click(); }
void UIButton::OpenCharacterGiftPanel() { ServiceActions::Click(); }

// ---- services ----

void UIButton::ToggleSound() { ServiceActions::ToggleSound(); }
void UIButton::ToggleVibration() { ServiceActions::ToggleVibration(); }
void UIButton::Install() { ServiceActions::Install(); }
void UIButton::Rate() { ServiceActions::Rate(); }
void UIButton::Like() { ServiceActions::Like(); }
void UIButton::More() { ServiceActions::More(); }
void UIButton::Share() { ServiceActions::Share(); }
void UIButton::Leaderboard() { ServiceActions::Leaderboard(); }
void UIButton::Achievements() { ServiceActions::Achievements(); }
