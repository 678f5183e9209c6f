/*
 * Fills the clip lists, loads one clip per update and keeps a single music voice. UseGameClips has
 * to run before the updates begin, because LoadOnUpdate walks allAudioClips by index until the end
 * and then applies the stored volumes. After that PlayMusic swaps the voice and the clip behind
 * it, with currentIndex as the memory of what was asked for; PauseMusic clears that memory but
 * keeps the voice.
 */
#include "shell/SoundManager.h"

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "base/Random.h"
#include "shell/Prefs.h"

namespace arvolt {

namespace {

// Every effect of the content folder (content/ASSETS.md), so none is decoded in the middle of a match.
constexpr const char* GAME_SOUNDS[] = {
    "book_open_1",     "book_open_2",        "button_click_1",     "button_click_2",     "card_bought_1",
    "card_bought_2",   "card_capture_1",     "card_capture_2",     "card_defend",        "card_place_1",
    "card_place_2",    "card_place_3",       "card_sell",          "coin_1",             "coin_2",
    "coin_3",          "dialog_open",        "direction_attack_1", "direction_attack_2", "direction_attack_3",
    "hammer_hit_1",    "hammer_hit_2",       "locked",             "page_turn_1",        "page_turn_2",
    "page_turn_3",     "quest_collect",      "result_defeat",      "result_draw",        "result_victory",
    "shop_reveal",     "sword_swing_1",      "sword_swing_2",      "sword_swing_3",      "upgrade_success",
    "writing"};

}  // namespace

SoundManager::~SoundManager() { StopMusicVoice(); }

void SoundManager::UseGameClips() {
    // The tracks stay compressed and are decoded while they play: decoded they would take some 90 MB.
    constexpr bool STREAMED = true;
    mainThemeAudioClip = AudioClip::FromContent("music/music_main_theme", STREAMED);
    fightAudioClips = {AudioClip::FromContent("music/music_fight_1", STREAMED),
                       AudioClip::FromContent("music/music_fight_2", STREAMED)};
    stageAudioClip = AudioClip::FromContent("music/music_story", STREAMED);
    shopAudioClip = AudioClip::FromContent("music/music_shop", STREAMED);
    allAudioClips = {mainThemeAudioClip, fightAudioClips[0], fightAudioClips[1], stageAudioClip, shopAudioClip};
    // Effects are requested without the streaming flag, unlike the tracks above.
    for (const char* sound : GAME_SOUNDS) {
        allAudioClips.push_back(AudioClip::FromContent(std::string("sounds/") + sound));
    }
}

// The counter is checked first, so two clips take three calls: one for each clip and a last one
// that sets the volumes and isReady. An empty list is ready on the first call.
void SoundManager::LoadOnUpdate() {
    if (loadedAudioClips >= static_cast<int>(allAudioClips.size())) {
        Mixer().SetFloat(MUSIC_VOLUME, Prefs::GetFloat(MUSIC_OPTION, DEFAULT_MUSIC_VOLUME));
        Mixer().SetFloat(SOUND_FX_VOLUME, Prefs::GetFloat(SOUND_FX_OPTION, DEFAULT_SOUND_FX_VOLUME));
        isReady = true;
        return;
    }
    // A null entry is skipped and counted as loaded. On a failure the counter stays put, so
    // loadedAudioClips is still the index of the broken clip.
    if (const auto& clip = allAudioClips[static_cast<size_t>(loadedAudioClips)]; clip && !clip->LoadAudioData()) {
        loadError = clip->loadError();  // the clip has logged it
        return;
    }
    ++loadedAudioClips;
}

std::shared_ptr<AudioClip> SoundManager::TrackClip(int index) const {
    switch (index) {
        case FIGHT:
            // An empty fight list gives no clip, and PlayMusic then plays nothing instead of
            // indexing into it.
            if (!fightAudioClips.empty()) {
                return fightAudioClips[static_cast<size_t>(Random::Range(0, static_cast<int>(fightAudioClips.size())))];
            }
            return nullptr;
        case STAGE: return stageAudioClip;
        case SHOP: return shopAudioClip;
        default: return mainThemeAudioClip;
    }
}

void SoundManager::PlayMusic(int index) {
    // This also keeps a running fight track: asking for FIGHT again does not draw another one.
    if (index == currentIndex) {
        return;
    }
    currentIndex = index;
    // The old voice has to go before musicVoice is overwritten, or nothing could stop it any more
    // and two tracks would sound together.
    StopMusicVoice();
    musicClip = TrackClip(index);
    if (musicClip && musicClip->LoadAudioData()) {
        musicVoice = AudioSystem::Current().Play(musicClip->sound(), 1, AudioMixer::Group::MUSIC, true);
    }
}

void SoundManager::PauseMusic() {
    if (musicVoice != AudioBackend::NONE) {
        AudioSystem::Current().backend().Pause(musicVoice);
    }
    // With -1 here, a later request for the same track passes the equality check in PlayMusic,
    // which stops the paused voice and begins anew. PlayingMusicClip also reports none from now
    // on, although musicVoice is still set.
    currentIndex = -1;
}

void SoundManager::ChangeMusic(float value) {
    Mixer().SetFloat(MUSIC_VOLUME, value);
    Prefs::SetFloat(MUSIC_OPTION, value);
}

void SoundManager::ChangeSoundFx(float value) {
    Mixer().SetFloat(SOUND_FX_VOLUME, value);
    Prefs::SetFloat(SOUND_FX_OPTION, value);
}

const AudioClip* SoundManager::PlayingMusicClip() const {
    return currentIndex != -1 && musicVoice != AudioBackend::NONE ? musicClip.get() : nullptr;
}

AudioMixer& SoundManager::Mixer() const { return masterAudioMixer ? *masterAudioMixer : AudioSystem::Current().mixer; }

// Harmless to call with no voice. Both fields are reset together, so no old clip is kept alive or
// reported once its voice has stopped.
void SoundManager::StopMusicVoice() {
    if (musicVoice != AudioBackend::NONE) {
        AudioSystem::Current().Stop(musicVoice);
    }
    musicVoice = AudioBackend::NONE;
    musicClip.reset();
}

}  // namespace arvolt
