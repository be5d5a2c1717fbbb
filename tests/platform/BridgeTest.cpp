// The rest of the bridge: the thanks reward, links, notification channels, the device calls.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "pets/PetAI.h"
#include "pets/QuillbitGenerator.h"
#include "platform/CreateNotificationChannels.h"
#include "platform/ExternalCV.h"
#include "sdk/native/HelperLibrary.h"
#include "shop/Popup_PreorderReward.h"
#include "tests/platform/PlatformFixture.h"

namespace platform_test {
namespace {

using sdk::ScriptedOutcome;

// Drives the platform bridge from the PlatformTest fixture, which supplies the harness, a new
// player, the bridge and a scripted Java world. Each test calls the bridge or adds a component,
// lets frames run so that answers arrive, then checks what was recorded, logged, stored or
// created. The scripted world has to be set up before the call that uses it, because the outcome
// is taken from there.
class BridgeTest : public PlatformTest {};

TEST_F(BridgeTest, TheThanksRewardGivesPet23OnceAndContinuesOnce) {
  // Runs the reward twice, because a pet is given in both cases but a walking PetAI is expected
  // only when a QuillbitGenerator exists to make one.
  for (bool house : {false, true}) {
    SCOPED_TRACE(house ? "in the house" : "without the house");
    User& user = NewPlayer();
    PetManager::Pets.clear();
    QuillbitGenerator* generator = house ? engine::GameObject::Create("Generator")->AddComponent<QuillbitGenerator>() : nullptr;
    int continued = 0;
    bridge->CheckPreOrderCallback = [&] { ++continued; };
    bridge->ShowPreOrderPopup();
    auto* popup = engine::FindObjectOfType<Popup_PreorderReward>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->position().z, -1200);
    EXPECT_EQ(popup->RewardPetIndex, 23);
    // Showing the popup must not continue the game; the callback waits for the press on "Yes".
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(harness_.Press(popup, "Yes"));
    harness_.Step();
    ASSERT_EQ(PetManager::PetCount(), 1);
    EXPECT_EQ(PetManager::Pets.back()->Index, 23);
    // The one PetAI must hold the very pet that PetManager owns, hence the pointer comparison and
    // not just the index. Both objects are then destroyed so that the house does not outlive its
    // pass.
    if (generator) {
      const auto walking = engine::FindObjectsOfType<PetAI>();
      ASSERT_EQ(walking.size(), 1u);
      EXPECT_EQ(walking[0]->GetMyPet(), PetManager::Pets.back().get());
      engine::Destroy(walking[0]->gameObject());
      engine::Destroy(generator->gameObject());
    }
    EXPECT_TRUE(user.ReceivedPreOrderProduct);
    // Reads the stored profile as well as the object in memory, so a reward that was flagged but
    // not saved would fail here.
    EXPECT_NE(engine::Prefs::GetString("User1").find("\"isReceivePreOrderProduct\":1"), std::string::npos);
    EXPECT_EQ(continued, 1);
    // An empty callback after the run is what keeps a second answer from continuing the game
    // twice.
    EXPECT_FALSE(bridge->CheckPreOrderCallback);
    harness_.Step();
  }
}

TEST_F(BridgeTest, EveryLinkIsAWebAddressFromTheSettings) {
  for (const auto& url : {ExternalCV::TermsOfUseURL(), ExternalCV::PrivacyPolicyURL(), ExternalCV::FacebookURL(),
                          ExternalCV::InstagramURL(), ExternalCV::TwitterURL(), ExternalCV::YoutubeURL(),
                          ExternalCV::QuillbitApplicationURL(), ExternalCV::ServiceTermsURL()})
    EXPECT_TRUE(url.rfind("https://", 0) == 0 && url.size() > 8 && url.find(' ') == std::string::npos) << url;
  // Asked after the eight getters have run, so a complaint logged by one of them would show up.
  EXPECT_FALSE(harness_.Logged("names no"));
  ExternalManager::OpenURL(true, ExternalCV::YoutubeURL());
  // The whole list is compared, so a link opened twice fails as well.
  EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{ExternalCV::YoutubeURL()});
}

TEST_F(BridgeTest, ChannelsAreCreatedAtStartAndAMissingPieceIsNamed) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::vector<std::string> channels;
    const char* logged;
  };
  const Case cases[] = {
      {"plug-in present", [] {}, {"default"}, nullptr},
      {"no plug-in class", [] { World().RemoveClass(sdk::native::kNotiChannelCreator); }, {}, "no plug-in class"},
      {"no instance",
       [] { World().Script().Push("NotiChannelCreator.getInstance", ScriptedOutcome::Empty()); },
       {},
       "gave no instance"},
      {"throwing", [] { World().Script().Push("NotiChannelCreator.createNotificationChannels", ScriptedOutcome::Throw("boom")); },
       {},
       "boom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the removed class and queued outcomes of the previous case; without it "no plug-in
    // class" would spoil the cases after it.
    World().Reset(engine::Application::persistentDataPath);
    c.setup();
    engine::GameObject::Create("Channels")->AddComponent<CreateNotificationChannels>();
    harness_.Step();
    EXPECT_EQ(World().Channels(), c.channels);
    if (c.logged) {
      EXPECT_TRUE(harness_.Logged(c.logged));
    }
  }
}

TEST_F(BridgeTest, DeviceCallsPassTheirArgumentsAndReadTheirAnswers) {
  World().SetSdkInt(33);
  EXPECT_EQ(ExternalManager::getSDKInt(), 33);
  bridge->DeviceAudioState();
  bridge->OpenConfirmMsgBox("Saved", "OK");
  bridge->OpenYesNoMsgBox("Quit?", "Yes", "No", "PhotoMode", "SaveCallback");
  // Queued between the two DeviceAudioState calls so that the second one meets "loud", which the
  // callback reports as unreadable.
  World().Script().Push("AudioCheck.SetNotification", ScriptedOutcome::Answer("loud"));
  bridge->DeviceAudioState();
  bridge->GetPictureInGallery();
  Settle();
  const auto calls = World().Calls();
  // Five bridge methods were called and five calls are recorded, so the getSDKInt read adds none;
  // index 1 is the confirm box.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[1].method, "ShowYes");
  // The confirm box passes its own object and callback names, whereas the yes-no box takes them
  // from its caller.
  EXPECT_EQ(std::get<std::string>(calls[1].args[3]), "ExternalManager");
  EXPECT_EQ(std::get<std::string>(calls[1].args[4]), "ConfirmBoxCallback");
  EXPECT_EQ(receiver->answers, std::vector<std::string>{"1"});  // the yes-no box answers its caller
  EXPECT_TRUE(harness_.Logged("DeviceAudioStateCallback: unreadable answer"));
  EXPECT_TRUE(harness_.Logged("GetPictureCallback : "));
}

}  // namespace
}  // namespace platform_test
