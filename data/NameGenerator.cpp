/*
 * Defines the fixed table of nicknames that PlayerDataManager::GetName copies into its draw list.
 */
#include "data/NameGenerator.h"

// kCount has to match the number of entries. One entry too many does not compile, but one too few
// does: the array then ends in an empty view, which could be drawn as a blank name. Entries must
// also differ from each other, because a draw removes a name by position and a name listed twice
// would come up twice in one cycle. The views point at string literals, which live as long as the
// program, so no text is copied here.
const std::array<std::string_view, NameGenerator::kCount> NameGenerator::Names{{
    "ShadowFox", "NeoBlaze", "PixelPunk", "TurboToad", "Zappy", "RiftRunner", "MoonWalker", "IcyVex",
    "BlitzKid", "NovaCat", "RocketRoo", "LuckyDuck", "GigaByte", "ZeroCool99", "CrashPad", "DizzyBee",
    "FlashFrog", "GhostLime", "HyperHawk", "JellyBean", "KiloWatt", "LavaLamp", "MegaMango",
    "NitroNate", "OrbitOwl", "PogoStick", "QuirkyQ", "RazorRay", "SnowPea", "TigerLily", "UltraViolet",
    "VortexVal", "WackyWes", "XenoFlux", "ZigZag", "Ace", "Bolt", "Comet", "Dash", "Echo", "Fizz",
    "Gizmo", "Havoc", "Inky", "Jinx", "Karma", "Loopy", "Mojo", "Nacho", "Ozzy", "Pixel", "Quake",
    "Rusty", "Sparky", "Tango", "Umbra", "Vibe", "Wiggles", "Xylo", "Yeti", "Zest", "Ox", "Q8",
    "SirLagAlot", "NoScope360", "Mr Noodle", "Big Cheese", "Captain Zip", "Lil Pickle", "DJ Waffle",
    "CoolBeans", "BananaRama", "Cheesy Bob", "DrDoodle", "FuzzyWuzzy", "GummyBear", "HotSauce",
    "IronSock", "JumpyJack", "KoalaKing", "LemonDrop", "MintyFresh", "NinjaNugget", "OatmealOz",
    "PancakePro", "QueenBee", "RamenRider", "SpudGun", "TacoTom", "UnicornX", "VelvetVole",
    "WaffleWiz", "XtraCrispy", "YamYam", "ZoomZoom", "Player1", "GG2EZ", "L33tLlama", "404Found",
    "Ninja007", "Bot4Fun", "RunFast22", "TopDog1", "AFK Andy", "Pro Gamer", "Lag Monster", "Slow Mo",
    "Rage Quit", "Dr Boom", "Cpt Crunchy", "Sneaky Pete", "ChillPill", "Kaboom", "Wobble", "Pudding",
    "Snazzy", "Boop", "Meep", "Zoink", "Blip", "Vroom", "Whizz", "Floof", "Snek", "Derp", "Yeehaw",
    "Tofu", "Pesto", "Nugget", "Biscuit", "Muffin", "Pretzel", "Wasabi", "Kiwi", "Mochi", "Sushi",
    "Bagel", "Churro", "Dumpling", "Falafel", "Gnocchi", "Hummus", "Jalapeno", "Kimchi", "Lychee",
    "Paprika", "Quinoa", "Risotto", "Salsa", "Truffle", "Udon", "Vanilla", "Wonton", "Crumbs",
}};
