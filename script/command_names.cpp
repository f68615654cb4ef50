// The names of script command ids for messages: the package's "commands.bin"
// names win over the built-in table; ids named by neither are "cmd" + id.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/game_paths.h"
#include "data/string_cache.h"
#include "data/temp_folder.h"
#include "platform/platform.h"
#include "script/script_commands.h"

namespace {

// Ids 0 to 437 have an entry in the table below. Adding a name means raising this count too: with
// the count too low the array does not compile, and with it too high the spare entries are null
// pointers, which command_name would assign to a string.
constexpr int BUILTIN_NAME_COUNT = 438;
// Cap on the characters taken from one record of the file; a longer stored name is cut to its
// first 50.
constexpr int MAX_NAME_LENGTH = 50;

// The position of an entry is its command id: "noop" is 0 and "playsong" is 28, the id
// audio_commands switches on. Entries therefore must not be removed or reordered. An empty string
// holds the place of an id without a built-in name, such as 14, which then comes out as "cmd14"
// unless the file names it.
const char* const builtin_command_names[BUILTIN_NAME_COUNT] = {
    "noop", "wait", "waitforall", "waitforhero", "waitfornpc", "suspendnpcs", "suspendplayer", "resumenpcs",
    "resumeplayer", "waitforkey", "walkhero", "showtextbox", "checktag", "settag", "", "usedoor",
    "fightformation", "getitem", "deleteitem", "leader", "getmoney", "losemoney", "paymoney", "unequip",
    "forceequip", "setheroframe", "setnpcframe", "suspendoverlay", "playsong", "stopsong", "keyval",
    "rankincaterpillar", "showbackdrop", "showmap", "dismountvehicle", "usenpc", "", "useshop",
    "camerafollowshero", "camerafollowsnpc", "pancamera", "focuscamera", "waitforcamera", "herox", "heroy",
    "npcx", "npcy", "suspendobstruction", "resumeobstruction", "suspendherowalls", "suspendnpcwalls",
    "resumeherowalls", "walknpc", "setherodirection", "setnpcdirection", "getdefaultweapon",
    "setdefaultweapon", "suspendcatapillar", "resumecatapillar", "waitfortextbox", "equipwhere",
    "teleporttomap", "suspendrandomenemys", "resumerandomenemys", "getherostat", "resumeoverlay", "addhero",
    "deletehero", "swapouthero", "swapinhero", "roominactiveparty", "lockhero", "unlockhero", "gameover",
    "setdeathscript", "fadescreenout", "fadescreenin", "showvalue", "alternpc", "shownovalue", "currentmap",
    "setherospeed", "inventory", "setherostat", "suspendboxadvance", "resumeboxadvance", "advancetextbox",
    "setheroposition", "setnpcposition", "swapbyposition", "findhero", "checkequipment", "", "", "",
    "resumenpcwalls", "setheroz", "readmapblock", "writemapblock", "readpassblock", "writepassblock",
    "npcdirection", "herodirection", "resetpalette", "tweakpalette", "readcolor", "writecolor",
    "updatepalette", "seedrandom", "greyscalepalette", "setheropicture", "setheropalette", "getheropicture",
    "getheropalette", "readglobal", "writeglobal", "heroiswalking", "", "suspendcaterpillar",
    "resumecaterpillar", "npcreference", "npcatspot", "getnpcid", "npccopycount", "changenpcid", "createnpc",
    "destroynpc", "teachspell", "forgetspell", "readspell", "writespell", "knowsspell", "canlearnspell",
    "herobyslot", "herobyrank", "puthero", "putnpc", "putcamera", "heropixelx", "heropixely", "npcpixelx",
    "npcpixely", "camerapixelx", "camerapixely", "loadtileset", "pickhero", "renameherobyslot", "readgeneral",
    "writegeneral", "", "statusscreen", "showminimap", "spellsmenu", "itemsmenu", "equipmenu", "", "",
    "ordermenu", "teammenu", "initmouse", "mousepixelx", "mousepixely", "mousebutton", "putmouse",
    "mouseregion", "npcatpixel", "saveinslot", "lastsaveslot", "suspendrandomenemies", "resumerandomenemies",
    "savemenu", "saveslotused", "importglobals", "exportglobals", "loadfromslot", "deletesave",
    "runscriptbyid", "npciswalking", "readgmap", "writegmap", "mapwidth", "mapheight", "readnpc",
    "setherolevel", "giveexperience", "herolevelled", "spellslearnt", "getmusicvolume", "setmusicvolume", "",
    "setformationsong", "heroframe", "npcframe", "npcextra", "setnpcextra", "", "", "playsound", "pausesound",
    "stopsound", "systemhour", "systemminute", "systemsecond", "currentsong", "getheroname", "setheroname",
    "getitemname", "getmapname", "getattackname", "getglobalstring", "showstring", "clearstring",
    "appendascii", "appendnumber", "copystring", "concatenatestrings", "stringlength", "deletechar",
    "replacechar", "asciifromstring", "positionstring", "setstringbit", "getstringbit", "stringcolor",
    "stringx", "stringy", "systemday", "systemmonth", "systemyear", "stringcompare", "readenemydata",
    "writeenemydata", "trace", "getsongname", "loadmenu", "keyispressed", "soundisplaying", "",
    "searchstring", "trimstring", "stringfromtextbox", "expandstring", "joystickbutton", "joystickaxis",
    "waitforscancode", "savemapstate", "loadmapstate", "resetmapstate", "deletemapstate", "partymoney",
    "setmoney", "setstringfromtable", "appendstringfromtable", "settileanimationoffset",
    "gettileanimationoffset", "animationstarttile", "suspendmapmusic", "resumemapmusic", "checkherowall",
    "checknpcwall", "settimer", "stoptimer", "readtimer", "getcolor", "setcolor", "rgb", "extractcolor",
    "mainmenu", "loadpalette", "totalexperience", "experiencetolevel", "experiencetonextlevel",
    "setexperience", "milliseconds", "openmenu", "readmenuint", "writemenuint", "readmenuitemint",
    "writemenuitemint", "createmenu", "closemenu", "topmenu", "bringmenuforward", "addmenuitem",
    "deletemenuitem", "getmenuitemcaption", "setmenuitemcaption", "getlevelmp", "setlevelmp", "bottommenu",
    "previousmenu", "nextmenu", "menuitembyslot", "previousmenuitem", "nextmenuitem", "selectedmenuitem",
    "selectmenuitem", "parentmenu", "getmenuid", "swapmenuitems", "findmenuitemcaption", "findmenuid",
    "menuisopen", "menuitemslot", "outsidebattlecure", "changetileset", "layertileset", "getformationsong",
    "addenemytoformation", "findenemyinformation", "deleteenemyfromformation", "formationslotenemy",
    "formationslotx", "formationsloty", "setformationbackground", "getformationbackground", "lastformation",
    "randomformation", "formationsetfrequency", "formationprobability", "currenttextbox", "getherospeed",
    "loadherosprite", "freesprite", "placesprite", "setspritevisible", "setspritepalette",
    "replaceherosprite", "setspriteframe", "loadwalkaboutsprite", "replacewalkaboutsprite",
    "loadweaponsprite", "replaceweaponsprite", "loadsmallenemysprite", "replacesmallenemysprite",
    "loadmediumenemysprite", "replacemediumenemysprite", "loadlargeenemysprite", "replacelargeenemysprite",
    "loadattacksprite", "replaceattacksprite", "loadbordersprite", "replacebordersprite",
    "loadportraitsprite", "replaceportraitsprite", "clonesprite", "getspriteframe", "spriteframecount",
    "slicex", "slicey", "setslicex", "setslicey", "slicewidth", "sliceheight", "sethorizalign",
    "setvertalign", "sethorizanchor", "setvertanchor", "numberfromstring", "sliceissprite", "spritelayer",
    "freeslice", "firstchild", "nextsibling", "createcontainer", "setparent", "checkparentage",
    "slicescreenx", "slicescreeny", "sliceiscontainer", "createrect", "sliceisrect", "setslicewidth",
    "setsliceheight", "getrectstyle", "setrectstyle", "getrectfgcol", "setrectfgcol", "getrectbgcol",
    "setrectbgcol", "getrectborder", "setrectborder", "getrecttrans", "setrecttrans", "slicecollidepoint",
    "slicecollide", "slicecontains", "clampslice", "horizflipsprite", "vertflipsprite",
    "spriteishorizflipped", "spriteisvertflipped", "settoppadding", "gettoppadding", "setleftpadding",
    "getleftpadding", "setbottompadding", "getbottompadding", "setrightpadding", "getrightpadding",
    "fillparent", "isfillingparent", "slicetofront", "slicetoback", "lastchild", "ysortchildren",
    "setsortorder", "sortchildren", "previoussibling", "getsortorder", "getsliceextra", "setsliceextra",
    "getspritetype", "getspritesetnumber", "getspritepalette", "suspendtimers", "resumetimers",
    "setslicevisible", "getslicevisible", "sliceedgex", "sliceedgey", "createtext", "setslicetext",
    "gettextcolor", "settextcolor", "getwrap", "setwrap", "sliceistext", "gettextbg", "settextbg",
    "getoutline", "setoutline", "usemenuitem", "sliceatpixel", "findcollidingslice", "parentslice",
    "childcount", "lookupslice",
};

// Element 0 is the cache header.
StringCacheEntry name_cache[33];

// Reads a little-endian signed 16-bit word: bytes 34 12 (hex) give 4660, and FF FF give -1. A word
// that does not fit inside the data reads as 0, so name_from_file can follow offsets from a short
// or damaged file without checking them first. Offsets are masked with 0xFFFF by the caller,
// because a value above 32767 would otherwise come back negative.
int word_at(const std::vector<unsigned char>& bytes, size_t offset) {
  if (offset + 1 >= bytes.size()) return 0;
  return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Whether "commands.bin" has a record for id; its text goes to name.
bool name_from_file(int id, std::string& name) {
  // The whole file is read again on each call; the cache in command_name keeps this to the ids it
  // does not hold.
  std::ifstream file(plat_path_join(temp_folder, "commands.bin"), std::ios::binary);
  // A package without the file is a normal case: the caller's name stays as it was.
  if (!file) return false;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Word 0 is the offset of a table with one word per id.
  int table = word_at(bytes, 0) & 0xFFFF;
  // The file is refused when the word at 2 is positive, and the word at 4 is the number of ids in
  // the table. An empty file reads as zeros, so its count is 0 and every id is turned away here.
  if (word_at(bytes, 2) > 0 || id < 0 || id >= word_at(bytes, 4)) return false;
  // With the table at 6, the entry of id 3 is the word at 6 + 2 * 3 = 12. It holds the offset of
  // the record from the start of the file.
  int record = word_at(bytes, table + 2 * static_cast<size_t>(id)) & 0xFFFF;
  // Zero marks an id without a record; an entry lying past the end of the file reads as zero too
  // and ends the same way.
  if (record == 0) return false;
  // The length is the record's second word and the text starts at its fifth byte. A negative
  // length counts as 0.
  int length = std::clamp(word_at(bytes, record + 2), 0, MAX_NAME_LENGTH);
  // The name is touched from here on, after all the refusals, so a false return leaves the
  // caller's fallback intact.
  name.clear();
  // The second condition stops at the end of the data when the stored length promises more text
  // than the file has.
  for (int i = 0; i < length && record + 4 + static_cast<size_t>(i) < bytes.size(); i++)
    name += static_cast<char>(bytes[record + 4 + i]);
  return true;
}

}  // namespace

// On a cache miss the name is built from the weakest source to the strongest: the built-in table,
// then "cmd" + id, then the file, which overwrites either. Any int is accepted; a negative id or
// one past the table, such as 500, gives "cmd500" when the file has no record for it.
std::string command_name(int id) {
  std::string name = stringcacheget(name_cache, id, game_prefix);
  // An empty string from the cache counts as a miss.
  if (!name.empty()) return name;
  if (id >= 0 && id < BUILTIN_NAME_COUNT) name = builtin_command_names[id];
  if (name.empty()) name = "cmd" + std::to_string(id);
  // The result can be ignored: when the file has no record, name still holds the table's name or
  // the "cmd" form.
  name_from_file(id, name);
  // Stored whatever its source, so ids missing from the file are also spared the next read.
  stringcacheput(name_cache, id, name);
  return name;
}

// Drops the cached names, so that the next command_name of an id looks in "commands.bin" again
// instead of returning a name found earlier.
void command_names_reset() {
  for (StringCacheEntry& entry : name_cache) entry = StringCacheEntry{STRINGCACHE_EMPTY, ""};
  // The loop has marked the header as an empty entry as well; its id must go back to 0, so this
  // has to follow the loop.
  name_cache[0].id = 0;
}
