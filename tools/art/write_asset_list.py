"""Writes content/ASSETS.md: every picture, sound and music file of the content folder with what it is for.

Usage: write_asset_list.py CONTENT_DIR. Stops with the names of files it has no description for, so a new picture
or sound gets its line here.
"""
import json
import os
import re
import sys

root = sys.argv[1]
t = json.load(open(f'{root}/localizedText_en.json'))
names = {e['key']: e['value'] for e in t['cardNames']}
cards = json.load(open(f'{root}/cards.json'))['cards']
pics = sorted(f[:-4] for f in os.listdir(f'{root}/pictures'))
desc = {
    'card_frame': 'card view `cardFrame`: rim tinted with the rarity colour',
    'card_back': 'card view `unkownCard`: the back of a hidden card',
    'card_value_panel': 'card view `valuePanel`: backing of the four values',
    'card_arrow': 'one arrow pointing north, for views that rotate it themselves',
    'card_bg_blue': 'card view `blueBackgroundSprite` (player card); placement highlight blue',
    'card_bg_red': 'card view `redBackgroundSprite` (enemy card)',
    'card_bg_violet': 'card view `violetBackgroundSprite` (no owner): the quilted violet of an empty board field',
    'card_bg_green': 'placement highlight `greenBackgroundSprite`',
    'fx_slash_right': 'card view `attackAnimationRight`',
    'fx_slash_left': 'card view `attackAnimationLeft`',
    'fx_shield': 'card view `defendingAnimation`',
    'fx_spark': 'particle of the upgrade hammer and reveal',
    'fx_reveal_glow': 'shop reveal page: glow behind the bought cards',
    'fx_last_placed_ring': 'match scene: ring around the card placed last, its corners following the card\'s; white, tinted with the glow colour',
    'coin': 'coin of the result dialog (`animationCoin`), the main menu (`moneyImage`) and the shop (`coinImage`)',
    'star': 'filled star (dictionary, levels)',
    'star_empty': 'empty star',
    'pointer_arrow': 'tutorial and help pointer arrows',
    'description_box': 'tutorial and help description boxes',
    'badge_new': 'shop reveal: the marker on a card not owned before (nine-sliced)',
    'dialog_panel': 'large dialog body (parchment in a wooden frame)',
    'dialog_panel_small': 'small dialog body',
    'parchment': 'parchment texture for panels',
    'book_left': 'main menu book: left page (`leftPage`)',
    'book_right': 'main menu book: right page (`rightPage`)',
    'book_cover': 'main menu book cover behind both pages',
    'menu_background': 'table behind the main menu book',
    'fight_background': 'match scene background',
    'board_frame': 'match board tray for 4x4 fields of 200 units, 12 apart, with a recessed socket per field',
    'hand_panel': 'match scene: framed body of a side panel (hand, header)',
    'panel_banner': 'match scene: header band of a side panel, grey, tinted with the side colour',
    'panel_glow': 'match scene: glow around the panel of the side that moves, white, tinted with the side colour',
    'hand_slot': 'match scene: the socket of a hand slot, left empty when its card is played',
    'hand_cover': 'match hand covers `lockContainerAll` / `lockContainerWall`: dark glass dimming the locked cards',
    'board_field': 'an empty board field',
    'splash_background': 'start screen background',
    'logo': 'game title',
    'button_green': 'button body, green',
    'button_blue': 'button body, blue',
    'button_red': 'button body, red',
    'button_grey': 'button body, disabled',
    'strip_green': 'shop buy button `greenStrip` (affordable)',
    'strip_red': 'shop buy button `redStrip` (too expensive)',
    'tab_green': 'selected tab `greenStripeSprite` / `greenTabBackground` / difficulty `greenBackground`',
    'tab_blue': 'other tabs `blueStripeSprite` / `blueTabBackground` / difficulty `blueBackground`',
    'trunk': 'bag trunk',
    'bag_chest': 'bag page: the trunk\'s chest, wood and gold around a velvet lining (sliced)',
    'hammer': 'upgrade hammer (`UpgradeHammerAnimation`)',
    'lock': 'hand lock symbol `lockImage`: a padlock seal in the side panel\'s header',
    'icon_checkmark': 'friend row `checkmark`',
    'icon_cancel': 'friend row `cancel`',
    'icon_bomb': 'friend row `bomb`',
    'icon_war': 'friend row `war`',
    'icon_plus': 'friends add button `plus`',
    'icon_exit': 'friends add button `exit`',
    'icon_magnifier': 'trunk filter button: magnifier picture',
    'icon_box': 'trunk filter button: box picture',
    'icon_settings': 'settings button',
    'icon_back': 'back button',
    'icon_help': 'help button',
    'icon_close': 'close button',
 'sort_arrow_0': 'sort column picture 0 (ascending)', 'sort_arrow_1': 'sort column picture 1 (descending)',
 'sort_arrow_2': 'sort column picture 2 (unsorted)',
 'friend_row_1': 'friend row background 1 of 3', 'friend_row_2': 'friend row background 2 of 3', 'friend_row_3': 'friend row background 3 of 3',
    'online_tab_normal': 'online page `normalSprite`',
    'online_tab_ranked': 'online page `rankedSprite`',
    'online_tab_leaderboards': 'online page `leaderboardsSprite`',
    'rank_rookie': 'rank "rookie"',
    'rank_master': 'rank "master"',
    'rank_god': 'rank "god"',
    'stage_frame': 'stage button `frameImage` (white, tinted by difficulty)',
    'stage_button_bg': 'stage button `backgroundImage`',
    'stage_locked': 'stage button `lockedImage`',
    'marker_check': 'stage button `checkSprite`',
    'marker_quest': 'stage button `questSprite`',
    'marker_daily': 'stage button `dailySprite`',
    'speaker_hero': 'story overlay speaker: the hero',
    'speaker_mentor': 'story overlay speaker: the mentor',
    'speaker_elder': 'story overlay speaker: the village elder',
    'speaker_villain': 'story overlay speaker: the demon lord',
    'puzzle_E_icon': 'easy puzzle picture (`itemSprite`)',
    'puzzle_M_icon': 'medium puzzle picture',
    'puzzle_H_icon': 'hard puzzle picture',
    'puzzle_tab_easy': 'puzzle list `easySprite`',
    'puzzle_tab_medium': 'puzzle list `mediumSprite`',
    'puzzle_tab_hard': 'puzzle list `hardSprite`',
    'story_tab_easy': 'story difficulty tab EASY',
    'story_tab_medium': 'story difficulty tab MEDIUM',
    'story_tab_hard': 'story difficulty tab HARD',
    'quest_tab_daily': 'quest list `dailySprite`',
    'quest_tab_adventure': 'quest list `adventureSprite`',
    'quest_tab_other': 'quest list `otherSprite`',
    'quest_adventure': 'quest picture: adventure',
    'quest_daily_bonus': 'quest picture: daily bonus',
    'quest_money': 'quest picture: money',
    'quest_sell': 'quest picture: selling',
    'quest_shop': 'quest picture: buying',
    'quest_stage': 'quest picture: stages',
    'quest_upgrade': 'quest picture: upgrades',
    'shop_tab_deals': 'shop `dealsSprite`',
    'shop_tab_monsters': 'shop `monstersSprite`',
    'card_unknown': 'dictionary: a card not seen yet (256x256 card layer)',
    'card_slot': 'an empty deck or bag slot',
    'slider_track': 'slider groove',
    'slider_fill': 'slider filled part',
    'slider_knob': 'slider knob',
    'checkbox': 'toggle box (the tick is `icon_checkmark`)',
    'result_victory': 'result dialog: victory icon',
    'result_draw': 'result dialog: draw icon',
    'result_defeat': 'result dialog: defeat icon',
}
for d in ['n','ne','e','se','s','sw','w','nw']:
    desc[f'card_arrow_{d}'] = f'card view `directionImages` {d.upper()}: the arrow in place on a 256x256 card layer'
for p in pics:
    if p.startswith('shop_pack_'): desc[p] = f'shop item picture: {p[10:]}'
    if p.startswith('credit_'): desc[p] = f'credits entry icon: {p[7:]}'
    if p.startswith('menu_') and p != 'menu_background': desc[p] = f'main menu section picture: {p[5:]}'
    if p.startswith('fight_background_'): desc[p] = f'match scene background for a stage of the {p[17:]} group'
    if p.startswith('story_map_'): desc[p] = f'story map part of the {p[10:]} group, with the road through its stages (map units, mapWidth x 1080)'
    if re.fullmatch(r'card_bg_(farm|beasts|swamp|orcs|ghosts|graveyard|mountain|dragon|demon)', p): desc[p] = f'card `background` and group landscape: {p[8:]}'
for c in cards:
    grp = c.get('background', 'card_bg_wall')[8:]
    desc[c['picture']] = f"card {c['number']}: {names.get(c['nameKey'], '')} ({grp})"
# Pictures made to stretch: the border in picture pixels that a SLICED image keeps unstretched.
SLICE_BORDERS = {
    'dialog_panel': 48, 'dialog_panel_small': 48, 'description_box': 40, 'button_green': 44, 'button_blue': 44,
    'button_red': 44, 'button_grey': 44, 'strip_green': 32, 'strip_red': 32, 'tab_green': 32, 'tab_blue': 32,
    'friend_row_1': 32, 'friend_row_2': 32, 'friend_row_3': 32, 'slider_track': 16, 'slider_fill': 16,
    'board_field': 24, 'card_slot': 36, 'hand_panel': 72, 'panel_banner': 40, 'panel_glow': 80, 'hand_cover': 32,
    'fx_last_placed_ring': 40,
}
for name, border in SLICE_BORDERS.items():
    desc[name] += f'; slice border {border}'
missing = [p for p in pics if p not in desc]
if missing:
    sys.exit('tools/art/write_asset_list.py: no description for ' + ', '.join(missing))
def key(p):
    m = re.fullmatch(r'card_(\d+)', p)
    return (0, int(m.group(1)), '') if m else (1, 0, p)
out = ['# Pictures, sounds and music: names and files', '',
       'Every picture, sound and music track of the game: the name the code and the content use, its file under content/, and',
       'what it is for. Pictures are PNG, named without extension ("card_back" is content/pictures/card_back.png); sounds',
       'and music are OGG Vorbis at 44.1 kHz, named by their path without extension ("sounds/coin_1"). All of them are made',
       'by `tools/art/generate` and `tools/sound/generate`; content/LICENSES.md names the third-party parts. The tests in',
       'tests/content/ check that every file listed below exists and loads, and that no file of these folders is left out.', '',
       'Card layers are 256x256 and stack in this order: owner background, card picture, frame, arrows; the picture fills a',
       'rounded window inset by 26 pixels, so the owner colour shows as a rim around it.', '',
       '## Pictures', '', '| name | file | used for |', '|---|---|---|']
for p in sorted(pics, key=key):
    out.append(f'| `{p}` | pictures/{p}.png | {desc[p]} |')
sounds = sorted(f[:-4] for f in os.listdir(f'{root}/sounds'))
sdesc = {
    'card_place': 'card view placing clips (`PlayCardPlacedSound`)',
    'sword_swing': 'card view sword-swing clips (attack slashes)',
    'direction_attack': 'card view direction-attack clips (one source per direction)',
    'card_capture': 'card view capture clips',
    'card_defend': 'card view defending sound',
    'card_bought': 'card view bought clips (shop reveal)',
    'result_victory': 'result dialog: victory sound',
    'result_draw': 'result dialog: draw sound',
    'result_defeat': 'result dialog: defeat sound',
    'coin': 'coin clips of the result dialog and the main menu (`coinAudioClips`)',
    'page_turn': 'main menu `pageAudioClips`',
    'book_open': 'main menu `bookAudioClips`',
    'writing': 'story overlay `writingAudioSource`',
    'hammer_hit': 'upgrade hammer clips (clip `counter` mod 2)',
    'upgrade_success': 'upgrade success sound',
    'button_click': 'button clicks',
    'dialog_open': 'a dialog growing open',
    'quest_collect': 'collecting a quest reward',
    'locked': 'clicking something locked (a locked stage)',
    'shop_reveal': 'shop: the reveal of bought cards',
    'card_sell': 'selling a card',
}
out += ['', '## Sounds', '', '| name | file | used for |', '|---|---|---|']
for name in sounds:
    base = re.sub(r'_\d$', '', name)
    if base not in sdesc:
        sys.exit(f'tools/art/write_asset_list.py: no description for sounds/{name}')
    out.append(f'| `sounds/{name}` | sounds/{name}.ogg | {sdesc[base]} |')


def ogg_seconds(path):
    """A Vorbis file's length from the granule position (samples at 44.1 kHz) of its last page."""
    data = open(path, 'rb').read()
    last = data.rindex(b'OggS')
    return int.from_bytes(data[last + 6:last + 14], 'little') / 44100


music = [('music_main_theme', '`mainThemeAudioClip` (0): main menu, D major, 96 bpm; theme on the flute over the harp, '
          'its answer, a part in B minor on strings and plucked strings, a bell bridge, the theme over a rising harp, '
          'a turn'),
         ('music_fight_1', '`fightAudioClips` (1): A minor, 144 bpm, drums and brass; a part in D minor with brass '
          'stabs and a string tune, a breakdown that builds, the theme with a string counter voice'),
         ('music_fight_2', '`fightAudioClips` (1): E minor, 126 bpm, toms and strings; a part on brass with straight '
          'toms, a quiet middle with harp and flute, the theme on a pad and a higher pluck'),
         ('music_story', '`stageAudioClip` (2): story page, C minor, 70 bpm, pads and harp; a strings part with '
          'bells, the theme coming back thin and filling out, a harp turn'),
         ('music_shop', '`shopAudioClip` (3): shop, F major, 112 bpm, marimba and bells; a flute part in D minor, '
          'the tune on bells and flute over a walking bass, a bridge of pads and bells')]
out += ['', '## Music', '', 'Every track is one pass through its sections and loops without a seam, at one loudness '
        '(tools/sound/loudness.py); `SoundManager.PlayMusic` indices in brackets.', '',
        '| name | file | length | used for |', '|---|---|---|---|']
for name, what in music:
    length = ogg_seconds(f'{root}/music/{name}.ogg')
    out.append(f'| `music/{name}` | music/{name}.ogg | {int(length // 60)}:{int(length % 60):02d} | {what} |')
out.append('')
open(f'{root}/ASSETS.md', 'w').write('\n'.join(out))
