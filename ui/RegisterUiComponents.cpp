/*
 * Tells the component registry how content documents fill the UI components. Each type is
 * registered under the name documents use, together with a reader function that copies document
 * fields into the members of the component it is handed. Readers of canvas types first go through
 * ReadCanvas for the shared settings, while the shop's tabs and cells are registered through
 * templates because their field lists are the same. Members that no reader lists keep the defaults
 * from their class until code sets them.
 */
#include "ui/RegisterUiComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "ui/AppInfoItem.h"
#include "ui/MoreGamePanel.h"
#include "obstacles/ForceBar.h"
#include "obstacles/HeartControll.h"
#include "obstacles/TapControll.h"
#include "ui/AdOverlay.h"
#include "ui/ElementPackIap.h"
#include "ui/ItemChest.h"
#include "ui/ItemFreeReward.h"
#include "ui/LuckyWheel.h"
#include "hero/SkinCharacterController.h"
#include "ui/PopupChestKey.h"
#include "ui/PopupRateGame.h"
#include "ui/PopupShowRewards.h"
#include "ui/RewardLuckyWheel.h"
#include "ui/PopupDialogCanvas.h"
#include "ui/PopupRewardEndGame.h"
#include "ui/ElementTabBottom.h"
#include "ui/ItemHat.h"
#include "ui/ItemPet.h"
#include "ui/ItemSkill.h"
#include "ui/ItemSkin.h"
#include "ui/ShopCharacter.h"
#include "ui/TabContentPet.h"
#include "ui/TabContentSkill.h"
#include "ui/TabContentSkin.h"
#include "ui/TabHat.h"
#include "ui/TabTopShopCharacter.h"
#include "ui/UIImageFill.h"
#include "ui/UICanvasPopup.h"
#include "ui/ShopIAP.h"
#include "ui/StoreDialog.h"
#include "ui/UISetting.h"
#include "ui/UiController.h"
#include "ui/UiLose.h"
#include "ui/UiMainLobby.h"
#include "ui/UiRemainTimeToPlay.h"
#include "ui/UiTop.h"
#include "ui/UiWin.h"
#include "ui/WaitingCanvas.h"

namespace {
// The part common to canvas screens. It fills only these three flags, so a canvas type's own
// reader has to call it and then read its own fields; a new screen that leaves the call out would
// ignore the flags written in its document.
void ReadCanvas(UICanvas& c, const engine::FieldReader& r) {
    READ_FIELDS(r, c, isDestroyWhenClosed, isDisableWhenClosed, isAutoSetSortingLayer);
}

// A content tab and its list of cells, named `cellsField` in the document.
template <class Tab, class Cells>
void RegisterTab(engine::ComponentRegistry& registry, const char* name, const char* cellsField, Cells Tab::*cells) {
    // The reader captures the pointer cellsField, not a copy of the characters, so callers must
    // pass a string that outlives the registry's use of it; the calls below pass literals, which
    // last as long as the program.
    registry.Register<Tab>(name, [cellsField, cells](Tab& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, listPageItems, rectTransParent, scrollViewController);
        r.Get(cellsField, c.*cells);
    });
}

// Takes the base type, so one field list serves the four kinds of shop cell. A field that only one
// kind has needs a reader of its own.
void ReadCell(ItemSkinShop& c, const engine::FieldReader& r) {
    READ_FIELDS(r, c, icon, listBtnBehavior, btnView, txtVideo, txtCoin, imgBg, txtName);
    // The count can be checked only after the list has been read. An empty list, four buttons or
    // six are all reported against the field's name; five pass.
    if (c.listBtnBehavior.size() != 5) r.Fail("listBtnBehavior", "a shop cell has exactly five action buttons");
}

// Cell must convert to ItemSkinShop&, or the call to ReadCell does not compile. It cannot be
// deduced from the arguments, so callers name it.
template <class Cell>
void RegisterCell(engine::ComponentRegistry& registry, const char* name) {
    registry.Register<Cell>(name, [](Cell& c, const engine::FieldReader& r) { ReadCell(c, r); });
}
}  // namespace

// A component added to the UI needs its entry here, and a member added to a registered type has to
// join that type's list before documents can set it.
void RegisterUiComponents(engine::ComponentRegistry& registry) {
    registry.Register<UiController>("UiController", [](UiController& c, const engine::FieldReader& r) {
        // Several members share their name with a component type, but ShopCharater and LuckeyWheel
        // are spelled differently from the components ShopCharacter and LuckyWheel registered
        // below. Field names and component names are separate, so use each as it stands.
        READ_FIELDS(r, c, UiMainLobby, UiLose, UiWin, ShopCharater, ShopIap, LuckeyWheel, PopupRateGame, UiTop,
                    PopupRewardEndGame, PopupChestKey, UISetting, Loading, ObjTutHand, ObjJoyStick);
        READ_FIELDS(r, c, TapControll, HeartControll, ForceBar);
    });
    registry.Register<TapControll>("TapControll", [](TapControll& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, btnTap, caption);
    });
    registry.Register<HeartControll>("HeartControll", [](HeartControll& c, const engine::FieldReader& r) {
        // ForceBar is a field here and in UiController as well; the two are read separately, so a
        // document that sets one does not set the other.
        READ_FIELDS(r, c, HeartPlayer, HeartBoss, ForceBar, FillBarParent, imgFillPlayer, imgFillBoss);
    });
    registry.Register<ForceBar>("ForceBar", [](ForceBar& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, Bar, hand, MinPosition, MaxPosition);
        // Read apart from the others because it carries a limit: values below 0.01, zero and
        // negatives included, are outside the accepted range.
        READ_FIELD(r, c, TimeMove, engine::AtLeast(0.01f));
    });
    // ReadCanvas already has the signature of a reader, so it is passed directly; a plain canvas
    // has nothing more to read.
    registry.Register<UICanvas>("UICanvas", ReadCanvas);
    registry.Register<UICanvasPopup>("UICanvasPopup", [](UICanvasPopup& c, const engine::FieldReader& r) {
        ReadCanvas(c, r);
        READ_FIELDS(r, c, btnBG, btnClose);
    });
    registry.Register<UiMainLobby>("UiMainLobby", [](UiMainLobby& c, const engine::FieldReader& r) {
        ReadCanvas(c, r);
        READ_FIELDS(r, c, btnHide, btnLuckySpin, btnSkin, btnShop, btnNoAds, btnSetting, btnGift, listImgKeys,
                    txtCurentLevel, AnimationLeft, AnimationRight, giftTime);
        READ_FIELDS(r, c, btnMoreGame, moreGamePanel);
    });
    registry.Register<MoreGamePanel>("MoreGamePanel", [](MoreGamePanel& c, const engine::FieldReader& r) {
        ReadCanvas(c, r);
        // The popup buttons are listed again because this reader calls ReadCanvas, not the
        // UICanvasPopup reader. The members type and answerLimits are not read, so documents
        // cannot change the panel's type or the limits on an answer's size and time.
        READ_FIELDS(r, c, btnBG, btnClose, listGames, objEmpty, PromoteDefault, Endpoint, PackageId, creativeHosts);
        // This is the wait between two reshuffles, so it must be greater than zero; a document
        // that leaves no pause is out of range.
        READ_FIELD(r, c, timeToLoadPromo, engine::Above(0));
    });
    registry.Register<AppInfoItem>("AppInfoItem", [](AppInfoItem& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, gAds, Icon, Name, Des, btnOpen);
    });
    registry.Register<UiRemainTimeToPlay>("UiRemainTimeToPlay", [](UiRemainTimeToPlay& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, txtTime, imgTimeRunner);
    });
    registry.Register<UiTop>("UiTop", [](UiTop& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, txtGold, btnSetting, transCoin, listImgKeys, objKey, Level_Text);
    });
    registry.Register<UISetting>("UISetting", [](UISetting& c, const engine::FieldReader& r) {
        ReadCanvas(c, r);
        READ_FIELDS(r, c, btnMusic, txtMusic, btnSound, txtSound, btnRateUs, btnRestorePurchase, btnVibration,
                    txtVibration, btnMusicDown, btnMusicUp, txtMusicVolume, btnFxDown, btnFxUp, txtFxVolume, btnClose,
                    storeUrl);
        READ_FIELDS(r, c, btnHoldToPunch, txtHoldToPunch);
    });
    registry.Register<UiWin>("UiWin", [](UiWin& c, const engine::FieldReader& r) {
        ReadCanvas(c, r);
        READ_FIELDS(r, c, btnCollectGold, btnX3Coin, iconRewardBg, iconReward, txtReward, imgProcessReward,
                    txtProcessReward, txtCoin, txtCoinBonus, txtCoinReward, textCoin_Bonus, objFx);
    });
    registry.Register<UiLose>("UiLose", [](UiLose& c, const engine::FieldReader& r) {
        ReadCanvas(c, r);
        READ_FIELDS(r, c, btnRetry, text_btnRetry, btnSkipLevel, imgSkipLevelBg);
    });
    registry.Register<PopupRewardEndGame>("PopupRewardEndGame", [](PopupRewardEndGame& c, const engine::FieldReader& r) {
        ReadCanvas(c, r);
        // Only the widgets come from the document. The reward on show, _reward, is not listed, as
        // it belongs to one opening and a reward is handed to Init.
        READ_FIELDS(r, c, imgIcon, txtItem, btnVideo, btnClose, btnClaim, txtCoinReplace, objParentRewards);
    });
    registry.Register<PopupChestKey>("PopupChestKey", [](PopupChestKey& c, const engine::FieldReader& r) {
        ReadCanvas(c, r);
        // listChest holds handles to ItemChest components, whose own fields are read by the
        // ItemChest entry below. The offered reward, the video count and IsOpenPrize describe a
        // single opening and stay out of the document.
        READ_FIELDS(r, c, listObjKeys, listChest, imgIconReward, txtItem, btnVideo, btnClose, btnDone);
    });
    registry.Register<ItemChest>("ItemChest", [](ItemChest& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, btnChest, imgIconReward, txtItem, objRewardCoin, txtAmountCoin, objOpened);
    });
    registry.Register<LuckyWheel>("LuckyWheel", [](LuckyWheel& c, const engine::FieldReader& r) {
        ReadCanvas(c, r);
        // btnBG and btnClose have to be named here, since ReadCanvas reads the canvas flags and no
        // buttons.
        READ_FIELDS(r, c, btnBG, btnClose, wheel, btnFreeSpin, btnVideoSpin, listItemRewards, listItemFreeSpin,
                    txtNumberDaily, rectPointNumberWatchVideoSpin, txtNumberWatchVideo, imgBarProcessWatchVideo,
                    objClockFreeSpin, txtClockFreeSpin, WidthBar);
    });
    registry.Register<RewardLuckyWheel>("RewardLuckyWheel", [](RewardLuckyWheel& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, iconReward, txtNumberCoin, txtItem);
    });
    registry.Register<ItemFreeReward>("ItemFreeReward", [](ItemFreeReward& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, icon, txtNumberSpin, imgBg, txtItem, WidthBar);
    });
    registry.Register<PopupShowRewards>("PopupShowRewards", [](PopupShowRewards& c, const engine::FieldReader& r) {
        ReadCanvas(c, r);
        // The reward track, dataRewards, is not a document field, and neither are the two
        // percentages, which start at 0.
        READ_FIELDS(r, c, iconRewardBg, iconReward, txtReward, imgProcessReward, txtProcessReward, txtCoinReward);
    });
    registry.Register<PopupRateGame>("PopupRateGame", [](PopupRateGame& c, const engine::FieldReader& r) {
        // No ReadCanvas here: the popup derives from Singleton, not UICanvas. listSprStar is not
        // read either, so the star pictures are the two defaults set in the class.
        READ_FIELDS(r, c, btnConfirm, btnLater, listBtnStar, listImgStar);
    });
    registry.Register<ShopCharacter>("ShopCharacter", [](ShopCharacter& c, const engine::FieldReader& r) {
        ReadCanvas(c, r);
        READ_FIELDS(r, c, listContents, listTabsTop, skinCharacterController, transPets, listObjTabBottom,
                    objNotEnoughtGold, btnClose, txtGold, previewStage, previewCamera, imgPreview);
    });
    // The tab's kind is written as one of four words and turned into the enumerator, so "PET"
    // gives TypeTabShopCharacter::PET. A new kind of tab needs its word added to this table.
    registry.Register<TabTopShopCharacter>("TabTopShopCharacter", [](TabTopShopCharacter& c, const engine::FieldReader& r) {
        // "type" names the component itself.
        r.Get("tabType", c.type,
              {{"SKIN", TypeTabShopCharacter::SKIN},
               {"PET", TypeTabShopCharacter::PET},
               {"HAT", TypeTabShopCharacter::HAT},
               {"SKILL", TypeTabShopCharacter::SKILL}});
        READ_FIELDS(r, c, btnTab, listSprStateTabs, imgButton);
    });
    registry.Register<ElementTabBottom>("ElementTabBottom", [](ElementTabBottom& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, imgIcon, listSprTab);
    });
    // Tab is deduced from the member pointer, so the type registered is the class that declares
    // the list. A list moved up into a base class would register that base under this name
    // instead.
    RegisterTab(registry, "TabContentSkin", "listItems", &TabContentSkin::listItems);
    RegisterTab(registry, "TabContentPet", "listItems", &TabContentPet::listItems);
    // This list is called listItemHats, both as a member and in documents, which is why
    // RegisterTab takes the field name as an argument.
    RegisterTab(registry, "TabHat", "listItemHats", &TabHat::listItemHats);
    RegisterTab(registry, "TabContentSkill", "listItems", &TabContentSkill::listItems);
    RegisterCell<ItemSkin>(registry, "ItemSkin");
    RegisterCell<ItemPet>(registry, "ItemPet");
    RegisterCell<ItemHat>(registry, "ItemHat");
    RegisterCell<ItemSkill>(registry, "ItemSkill");
    registry.Register<UIImageFill>("UIImageFill", [](UIImageFill& c, const engine::FieldReader& r) { READ_FIELDS(r, c, image); });
    registry.Register<WaitingCanvas>("WaitingCanvas", [](WaitingCanvas& c, const engine::FieldReader& r) { READ_FIELDS(r, c, text); });
    registry.Register<PopupDialogCanvas>("PopupDialogCanvas", [](PopupDialogCanvas& c, const engine::FieldReader& r) {
        // isShow is not read, so it is still false at creation unless code has set it, and OnAwake
        // then hides the popup.
        READ_FIELDS(r, c, text, btnClose);
    });
    registry.Register<ShopIAP>("ShopIAP", [](ShopIAP& c, const engine::FieldReader& r) {
        ReadCanvas(c, r);
        READ_FIELDS(r, c, btnBG, btnClose, listElementPackIap);
    });
    registry.Register<ElementPackIap>("ElementPackIap", [](ElementPackIap& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, txtAmount, btnBuy, txtPrice, id);
    });
    registry.Register<StoreDialog>("StoreDialog", [](StoreDialog& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, panel, txtMessage, btnConfirm, btnCancel);
    });
    registry.Register<AdOverlay>("AdOverlay", [](AdOverlay& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, overlay, banner, txtTitle, txtCountdown, btnClose);
    });
}
