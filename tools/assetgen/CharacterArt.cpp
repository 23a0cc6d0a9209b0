/*
 * Draws the game's people and creatures as vector figures on a Canvas, chosen by the picture's
 * file name. drawCharacterPicture matches the name, takes a Look, usually from one of the two
 * tables by the numbers in the name, and hands it to a framing function for a card, a round icon
 * or a lone figure. That function works out a scale and an origin and makes a Pen from them, which
 * turns figure units into canvas pixels. figure then paints the character from back to front.
 * bodyOf gives the drawing functions one shared set of measurements, so a change there moves
 * limbs, clothes, face and hair together. Later shapes cover earlier ones, which makes the order
 * of the calls part of the picture.
 */
#include "tools/assetgen/CharacterArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace assetgen {

namespace {

// Kept as a float so that angle sums stay in the same type as the coordinates instead of widening
// to double.
const float kPi = std::numbers::pi_v<float>;

// The features a character is drawn from.
// clang-format off
enum class Kind { Human, Monster, Zombie, Alien, Robot };
// bodyOf starts from Average, which has no changes of its own there, and writes the other builds
// as departures from it. Round matters in torso() as well, where it gets a belly.
enum class Build { Slim, Average, Broad, Round, Short, Tall };
// People's skins, then creatures' skins and robots' metals, then hair and cloth colours.
enum class Col {
  // The groups are a matter of reading, not a rule: White is hair, cloth and a robot's metal, and
  // Chestnut is hair, boots and a monster's skin. A new value in colour() therefore shows wherever
  // the name is used. Khaki is also the name of a set of clothes; the scoped enums keep the two
  // apart.
  Fair, Light, Tan, Olive, Brown, Dark,
  Slime, Ash, Lime, Violet, Sky, Coral, Moss, Steel, Brass, Copper, Rust,
  Black, Charcoal, Grey, Silver, White, Cream, Blonde, Ginger, Auburn, Chestnut, Khaki, Camel,
  Red, Crimson, Orange, Yellow, Green, Teal, Blue, Denim, Navy, Purple, Pink, Gold,
};
// Some styles are split between two functions: backHair paints what hangs behind the head and
// frontHair what lies over the forehead. Bob and Long, for example, have a part in both. None
// draws nothing, while Bald still draws a shine on the scalp.
enum class Hair { None, Bald, Buzz, Short, Part, Slick, Curly, Afro, Spiky, Mohawk, Receding, Bob, Long, Wavy, Bun, Ponytail, Pigtails, Tuft, Wild };
// A new entry needs a drawing in hat() and a height in riseOf(), whose default of 0.3 head radii
// otherwise decides how much room is left above the head. Horns and antennae share this field with
// real hats, so a creature has one or the other.
enum class Hat {
  None, HardHat, WhiteHat, Muffs, Cap, Captain, Beanie, Cowboy, TopHat, Bowler, Safari, Beret, Fedora, Bandana,
  Hairband, Goggles, Tiara, LadyHat, Horns, RamHorns, OneHorn, Antennae, Antenna,
};
// The choice reaches past the torso: sleeveOf and legsOf derive the arm and leg colours from it,
// legs() picks shoes and bare shins by it, and handAt gives the Spacesuit its gloves. Both lookups
// have a default, so new clothes get sleeves in the main colour and trousers in the accent until
// they have cases there.
enum class Clothes {
  Overalls, Coveralls, Plaid, HiVis, Uniform, LifeVest, Sweater, Suit, SkirtSuit, Dress, Gown, Tuxedo, FurCoat,
  Waistcoat, LabCoat, Khaki, Rags, Spacesuit, Chassis, Fur,
};
// gripOf sorts these into ways of holding, and heldItem draws them round the hand that results.
// None and Wave draw no object; they differ in the arm, which is raised for Wave and left free for
// None.
enum class Item {
  None, Wave, Wrench, OilCan, Clipboard, Briefcase, MoneyBag, Banknotes, Coffee, Phone, Cigar, Cane, Blueprint,
  Laptop, Calculator, Map, Pick, Magnifier, Flask, TestTube, Binoculars, LifeRing, Nozzle, Barrel, Drill, Megaphone,
  Gift, Wheel, Tablet, Stopwatch, PriceTag, Trophy, Gear, RayGun, Bone, Club, Shovel, Lantern, Book, Teacup,
  Derrick, Ship, Rock, OilDrop, Rocket,
};
// Face marks, combined with |.
enum Face : unsigned {
  // One bit for a mark, so a character can carry several in Look::face and the drawing code tests
  // them with &. Where two marks claim the same feature, the order of the tests decides: mouth()
  // looks at Grin before Lips, and monsterFace at OneEye before ThreeEyes. Which marks show
  // depends on the kind, since the kinds have different face functions.
  Plain = 0, Beard = 1u << 0, Moustache = 1u << 1, Goatee = 1u << 2, Stubble = 1u << 3, Glasses = 1u << 4,
  Shades = 1u << 5, Monocle = 1u << 6, Lips = 1u << 7, Freckles = 1u << 8, Wrinkles = 1u << 9, Pearls = 1u << 10,
  Earrings = 1u << 11, OneEye = 1u << 12, ThreeEyes = 1u << 13, Fangs = 1u << 14, Tusks = 1u << 15,
  Stitches = 1u << 16, Grin = 1u << 17, Visor = 1u << 18, Blush = 1u << 19,
  OwnEyes = 1u << 20,  // the eyes are a picture of their own, put on by the game
};
// clang-format on

// One character: what they are, their build, skin (a robot's metal), hair and its colour, hat (or
// horns, antennae), face marks, clothes in a main and an accent colour (a shirt under overalls, a
// tie, a trim; a robot's panel and lights, a monster's belly), and what they hold.
struct Look {
  // Filled by position in the tables, so the order of the fields is the order of the columns
  // there. The scoped enums turn a swapped column into a compile error, except between fields of
  // the same type: skin and hairColour, or main and accent, can change places unnoticed.
  Kind kind;
  Build build;
  Col skin;
  Hair hair;
  Col hairColour;
  Hat hat;
  unsigned face;
  Clothes clothes;
  Col main, accent;
  Item holds;
};

using K = Kind;
using B = Build;
using C = Col;
using H = Hair;
using T = Hat;
using W = Clothes;
using I = Item;

// clang-format off
// The managers, platform kind by platform kind, in hiring order (the names are the managers screen's).
constexpr Look kManagers[14][9] = {
  {  // oil derrick: roughnecks
    {K::Human, B::Broad,   C::Tan,   H::Buzz,     C::Chestnut, T::HardHat,  Moustache,         W::Overalls,  C::Denim,   C::Red,     I::Wrench},     // Dale Hodgkins
    {K::Human, B::Slim,    C::Light, H::Ponytail, C::Ginger,   T::HardHat,  Freckles | Lips,   W::Plaid,     C::Red,     C::Black,   I::Clipboard},  // Rita Marlowe
    {K::Human, B::Round,   C::Fair,  H::Receding, C::Grey,     T::Cap,      Beard,             W::Overalls,  C::Navy,    C::Yellow,  I::OilCan},     // Hank Pettigrew
    {K::Human, B::Average, C::Brown, H::Bun,      C::Black,    T::HardHat,  Lips | Earrings,   W::Coveralls, C::Orange,  C::Grey,    I::Wave},       // Lorna Fitch
    {K::Human, B::Tall,    C::Olive, H::Short,    C::Black,    T::Cowboy,   Stubble,           W::Plaid,     C::Blue,    C::Navy,    I::Coffee},     // Cyrus Oakley
    {K::Human, B::Round,   C::Fair,  H::Curly,    C::White,    T::None,     Glasses | Lips,    W::Overalls,  C::Denim,   C::Pink,    I::Megaphone},  // Mabel Treadwell
    {K::Human, B::Broad,   C::Light, H::Bald,     C::Grey,     T::HardHat,  Beard | Wrinkles,  W::Coveralls, C::Khaki,   C::Brown,   I::Drill},      // Earl Kowalczyk
    {K::Human, B::Short,   C::Dark,  H::Afro,     C::Black,    T::None,     Lips,              W::HiVis,     C::Teal,    C::Yellow,  I::Wrench},     // Tess Hargrove
    {K::Human, B::Average, C::Fair,  H::Spiky,    C::Blonde,   T::HardHat,  Plain,             W::Overalls,  C::Green,   C::White,   I::Barrel},     // Bud Lindqvist
  },
  {  // offshore platform: sea hands
    {K::Human, B::Round,   C::Fair,  H::Short,    C::White,    T::Captain,  Beard,             W::Suit,      C::Navy,    C::Gold,    I::Binoculars}, // Gus Achterberg
    {K::Human, B::Slim,    C::Light, H::Long,     C::Auburn,   T::None,     Lips,              W::LifeVest,  C::Sky,     C::Orange,  I::Clipboard},  // Fiona Calloway
    {K::Human, B::Broad,   C::Tan,   H::Short,    C::Black,    T::Beanie,   Stubble,           W::Sweater,   C::Navy,    C::Grey,    I::LifeRing},   // Rory Blackwood
    {K::Human, B::Average, C::Fair,  H::Bob,      C::Blonde,   T::None,     Lips | Earrings,   W::Coveralls, C::Orange,  C::Navy,    I::Phone},      // Nadia Petrenko
    {K::Human, B::Tall,    C::Olive, H::Slick,    C::Grey,     T::Cap,      Moustache,         W::Uniform,   C::White,   C::Navy,    I::Coffee},     // Silas Wexford
    {K::Human, B::Broad,   C::Fair,  H::Pigtails, C::Blonde,   T::HardHat,  Freckles | Lips,   W::LifeVest,  C::Red,     C::Orange,  I::Wrench},     // Greta Halvorsen
    {K::Human, B::Round,   C::Light, H::Curly,    C::Ginger,   T::Beanie,   Beard,             W::Plaid,     C::Green,   C::Black,   I::Ship},       // Otis Mulligan
    {K::Human, B::Slim,    C::Tan,   H::Ponytail, C::Chestnut, T::Cap,      Lips | Shades,     W::Uniform,   C::Sky,     C::Navy,    I::Wave},       // June Castellano
    {K::Human, B::Average, C::Dark,  H::Buzz,     C::Black,    T::HardHat,  Goatee,            W::Coveralls, C::Yellow,  C::Grey,    I::Megaphone},  // Wade Pemberton
  },
  {  // storage tank: yard foremen
    {K::Human, B::Round,   C::Fair,  H::Receding, C::Chestnut, T::None,     Moustache,         W::HiVis,     C::Blue,    C::Orange,  I::Clipboard},  // Vern Stubbings
    {K::Human, B::Slim,    C::Light, H::Bun,      C::Grey,     T::None,     Glasses | Lips,    W::Sweater,   C::Purple,  C::Grey,    I::Calculator}, // Alma Kessler
    {K::Human, B::Tall,    C::Tan,   H::Part,     C::Black,    T::WhiteHat, Stubble,           W::HiVis,     C::White,   C::Yellow,  I::Barrel},     // Clint Dubois
    {K::Human, B::Average, C::Brown, H::Bob,      C::Black,    T::HardHat,  Lips,              W::Coveralls, C::Teal,    C::Yellow,  I::Phone},      // Hattie Morrow
    {K::Human, B::Broad,   C::Light, H::Short,    C::Blonde,   T::Cap,      Beard,             W::Plaid,     C::Orange,  C::Brown,   I::OilCan},     // Boyd Fairweather
    {K::Human, B::Round,   C::Fair,  H::Curly,    C::Auburn,   T::None,     Lips | Blush,      W::Overalls,  C::Green,   C::Cream,   I::Coffee},     // Edna Zielinski
    {K::Human, B::Slim,    C::Olive, H::Slick,    C::Chestnut, T::HardHat,  Glasses,           W::Uniform,   C::Grey,    C::Navy,    I::Magnifier},  // Lyle Ashcombe
    {K::Human, B::Short,   C::Fair,  H::Long,     C::White,    T::None,     Lips | Pearls,     W::Sweater,   C::Pink,    C::Navy,    I::Wave},       // Pearl Vandermeer
    {K::Human, B::Broad,   C::Dark,  H::Bald,     C::Black,    T::HardHat,  Goatee,            W::HiVis,     C::Navy,    C::Orange,  I::Wrench},     // Roscoe Tate
  },
  {  // oil refinery: plant engineers
    {K::Human, B::Average, C::Fair,  H::Part,     C::Ginger,   T::Goggles,  Freckles,          W::Coveralls, C::Blue,    C::Grey,    I::Flask},      // Ansel Rourke
    {K::Human, B::Slim,    C::Light, H::Ponytail, C::Black,    T::WhiteHat, Lips | Glasses,    W::LabCoat,   C::Teal,    C::Red,     I::Clipboard},  // Bettina Moss
    {K::Human, B::Tall,    C::Light, H::Slick,    C::Silver,   T::None,     Moustache,         W::Suit,      C::Grey,    C::Blue,    I::Blueprint},  // Conrad Sterling
    {K::Human, B::Average, C::Olive, H::Wavy,     C::Chestnut, T::Goggles,  Lips | Earrings,   W::Coveralls, C::Red,     C::Black,   I::Wrench},     // Delia Ferraro
    {K::Human, B::Round,   C::Fair,  H::Receding, C::Grey,     T::WhiteHat, Beard | Glasses,   W::LabCoat,   C::Blue,    C::Navy,    I::Coffee},     // Emmett Lockhart
    {K::Human, B::Slim,    C::Light, H::Bob,      C::Black,    T::HardHat,  Lips,              W::Uniform,   C::Orange,  C::Grey,    I::Tablet},     // Freya Nakamura
    {K::Human, B::Broad,   C::Dark,  H::Buzz,     C::Black,    T::HardHat,  Beard,             W::Overalls,  C::Orange,  C::Grey,    I::Gear},       // Gideon Shaw
    {K::Human, B::Tall,    C::Fair,  H::Long,     C::Blonde,   T::Goggles,  Lips,              W::Coveralls, C::Green,   C::Yellow,  I::TestTube},   // Helena Brask
    {K::Human, B::Short,   C::Tan,   H::Curly,    C::Chestnut, T::Muffs,    Glasses,           W::HiVis,     C::Grey,    C::Orange,  I::Calculator}, // Ira Whitcombe
  },
  {  // headquarters: the executives
    {K::Human, B::Tall,    C::Fair,  H::Slick,    C::Black,    T::None,     Plain,                    W::Suit,      C::Charcoal, C::Red,    I::Briefcase},  // Maxwell Thorne
    {K::Human, B::Slim,    C::Light, H::Bob,      C::Blonde,   T::None,     Lips | Pearls,            W::SkirtSuit, C::Crimson,  C::Gold,   I::Phone},      // Vivian Ashford
    {K::Human, B::Average, C::Tan,   H::Part,     C::Chestnut, T::None,     Glasses,                  W::Suit,      C::Navy,     C::Gold,   I::Laptop},     // Preston Kingsley
    {K::Human, B::Tall,    C::Dark,  H::Bun,      C::Black,    T::None,     Lips | Earrings,          W::SkirtSuit, C::White,    C::Purple, I::Tablet},     // Celeste Rutherford
    {K::Human, B::Round,   C::Fair,  H::Receding, C::White,    T::None,     Moustache | Monocle,      W::Waistcoat, C::Grey,     C::Black,  I::Cigar},      // Reginald Vane
    {K::Human, B::Short,   C::Fair,  H::Curly,    C::Grey,     T::None,     Glasses | Lips | Pearls,  W::Dress,     C::Purple,   C::Gold,   I::Teacup},     // Ottilie Marsh
    {K::Human, B::Broad,   C::Light, H::Slick,    C::Silver,   T::None,     Plain,                    W::Tuxedo,    C::Black,    C::Red,    I::Banknotes},  // Sterling Hadley
    {K::Human, B::Average, C::Brown, H::Long,     C::Black,    T::None,     Lips | Shades,            W::SkirtSuit, C::Teal,     C::Silver, I::Clipboard},  // Beatrix Coleman
    {K::Human, B::Round,   C::Light, H::Bald,     C::Grey,     T::Bowler,   Moustache,                W::Suit,      C::Grey,     C::Navy,   I::Cane},       // Winston Pryce
  },
  {  // petrol station: pump attendants
    {K::Human, B::Average, C::Fair,  H::Short,    C::Chestnut, T::Cap,      Freckles,                 W::Uniform,   C::Red,      C::Navy,   I::Nozzle},     // Joey Pumpwell
    {K::Human, B::Slim,    C::Light, H::Ponytail, C::Blonde,   T::Cap,      Lips,                     W::Uniform,   C::Sky,      C::Navy,   I::Phone},      // Sally Brandt
    {K::Human, B::Broad,   C::Tan,   H::Slick,    C::Black,    T::None,     Moustache,                W::Overalls,  C::Navy,     C::Red,    I::Wrench},     // Mick Delgado
    {K::Human, B::Round,   C::Dark,  H::Afro,     C::Black,    T::None,     Lips | Earrings,          W::Uniform,   C::Yellow,   C::Red,    I::Banknotes},  // Patty Okafor
    {K::Human, B::Slim,    C::Light, H::Spiky,    C::Ginger,   T::Cap,      Freckles,                 W::Coveralls, C::Green,    C::Yellow, I::OilCan},     // Ronnie Baines
    {K::Human, B::Average, C::Fair,  H::Bob,      C::Auburn,   T::None,     Lips | Glasses,           W::Sweater,   C::Pink,     C::Denim,  I::Coffee},     // Wanda Kirby
    {K::Human, B::Tall,    C::Olive, H::Mohawk,   C::Black,    T::None,     Stubble,                  W::Plaid,     C::Red,      C::Black,  I::Barrel},     // Lenny Szabo
    {K::Human, B::Round,   C::Fair,  H::Curly,    C::White,    T::None,     Lips | Pearls,            W::Dress,     C::Red,      C::White,  I::Clipboard},  // Dolores Quinn
    {K::Human, B::Short,   C::Fair,  H::Buzz,     C::Blonde,   T::Beanie,   Plain,                    W::HiVis,     C::Navy,     C::Orange, I::Wave},       // Skip Henley
  },
  {  // engineering: the designers
    {K::Human, B::Average, C::Fair,  H::Receding, C::Chestnut, T::WhiteHat, Glasses,                  W::Uniform,   C::White,    C::Navy,   I::Blueprint},  // Norbert Klein
    {K::Human, B::Tall,    C::Fair,  H::Long,     C::Blonde,   T::WhiteHat, Lips,                     W::HiVis,     C::White,    C::Orange, I::Tablet},     // Ingrid Halloway
    {K::Human, B::Slim,    C::Light, H::Curly,    C::Black,    T::None,     Glasses,                  W::Sweater,   C::Green,    C::Grey,   I::Laptop},     // Felix Drummond
    {K::Human, B::Average, C::Brown, H::Bun,      C::Black,    T::WhiteHat, Lips | Glasses,           W::LabCoat,   C::Sky,      C::Navy,   I::Calculator}, // Yvonne Mercer
    {K::Human, B::Round,   C::Fair,  H::Bald,     C::Grey,     T::None,     Moustache | Glasses,      W::Waistcoat, C::Camel,    C::Brown,  I::Gear},       // Archie Bellweather
    {K::Human, B::Slim,    C::Olive, H::Ponytail, C::Chestnut, T::HardHat,  Lips | Earrings,          W::Coveralls, C::Blue,     C::Yellow, I::Drill},      // Lena Vasquez
    {K::Human, B::Broad,   C::Light, H::Short,    C::Blonde,   T::Goggles,  Beard,                    W::Overalls,  C::Grey,     C::Red,    I::Wrench},     // Theo Gruber
    {K::Human, B::Short,   C::Fair,  H::Bob,      C::Ginger,   T::None,     Freckles | Lips,          W::Sweater,   C::Teal,     C::Khaki,  I::Book},       // Hazel Whitfield
    {K::Human, B::Tall,    C::Tan,   H::Part,     C::Grey,     T::None,     Goatee | Glasses,         W::Suit,      C::Navy,     C::Teal,   I::Clipboard},  // Quentin Moll
  },
  {  // geo camp: field geologists
    {K::Human, B::Round,   C::Fair,  H::Receding, C::White,    T::Safari,   Beard,                    W::Khaki,     C::Khaki,    C::Brown,  I::Pick},       // Walt Granger
    {K::Human, B::Average, C::Light, H::Pigtails, C::Blonde,   T::Safari,   Freckles | Lips,          W::Khaki,     C::Green,    C::Khaki,  I::Map},        // Rosa Lindholm
    {K::Human, B::Broad,   C::Tan,   H::Short,    C::Black,    T::Cowboy,   Stubble,                  W::Plaid,     C::Red,      C::Brown,  I::Shovel},     // Bart Ellison
    {K::Human, B::Slim,    C::Fair,  H::Long,     C::Chestnut, T::Bandana,  Lips,                     W::Khaki,     C::Moss,     C::Red,    I::Magnifier},  // Marta Sokolova
    {K::Human, B::Tall,    C::Light, H::Spiky,    C::Ginger,   T::Cap,      Freckles,                 W::Khaki,     C::Khaki,    C::Green,  I::Binoculars}, // Chet Rainey
    {K::Human, B::Round,   C::Dark,  H::Afro,     C::Grey,     T::None,     Lips | Glasses,           W::Khaki,     C::Camel,    C::Teal,   I::Rock},       // Opal Dunmore
    {K::Human, B::Average, C::Olive, H::Curly,    C::Black,    T::Safari,   Moustache,                W::Khaki,     C::Green,    C::Khaki,  I::Lantern},    // Hugo Ferreira
    {K::Human, B::Short,   C::Light, H::Bun,      C::Auburn,   T::Hairband, Lips,                     W::Sweater,   C::Moss,     C::Khaki,  I::Clipboard},  // Nell Atwater
    {K::Human, B::Broad,   C::Fair,  H::Slick,    C::Blonde,   T::Fedora,   Stubble,                  W::Khaki,     C::Camel,    C::Brown,  I::Wave},       // Rex Stanhope
  },
  {  // oil extractor: machine operators
    {K::Human, B::Broad,   C::Fair,  H::Buzz,     C::Chestnut, T::Muffs,    Moustache,                W::Coveralls, C::Orange,   C::Grey,   I::Drill},      // Duke Hammersley
    {K::Human, B::Slim,    C::Light, H::Wavy,     C::Ginger,   T::Cap,      Freckles | Lips,          W::HiVis,     C::Denim,    C::Yellow, I::Tablet},     // Lottie Brennan
    {K::Human, B::Round,   C::Tan,   H::Bald,     C::Black,    T::Cap,      Beard,                    W::Overalls,  C::Denim,    C::White,  I::Wrench},     // Floyd Carver
    {K::Human, B::Average, C::Fair,  H::Curly,    C::Grey,     T::Muffs,    Lips | Glasses,           W::Coveralls, C::Teal,     C::Orange, I::Clipboard},  // Agnes Mahoney
    {K::Human, B::Tall,    C::Dark,  H::Short,    C::Black,    T::HardHat,  Goatee,                   W::HiVis,     C::Grey,     C::Orange, I::Megaphone},  // Virgil Stroud
    {K::Human, B::Short,   C::Light, H::Bob,      C::Blonde,   T::HardHat,  Lips | Blush,             W::Overalls,  C::Pink,     C::White,  I::Coffee},     // Bonnie Lachance
    {K::Human, B::Round,   C::Fair,  H::Receding, C::Blonde,   T::Beanie,   Moustache | Stubble,      W::Plaid,     C::Green,    C::Black,  I::Barrel},     // Homer Dietrich
    {K::Human, B::Slim,    C::Tan,   H::Bun,      C::Black,    T::Goggles,  Lips | Glasses,           W::Coveralls, C::Purple,   C::Grey,   I::Gear},       // Velma Trask
    {K::Human, B::Average, C::Brown, H::Slick,    C::Black,    T::WhiteHat, Plain,                    W::Uniform,   C::Navy,     C::Grey,   I::Phone},      // Jasper Cole
  },
  {  // science lab: the doctors
    {K::Human, B::Average, C::Fair,  H::Receding, C::Grey,     T::None,     Glasses | Moustache,      W::LabCoat,   C::Blue,     C::Red,    I::Flask},      // Dr. Alvin Pratt
    {K::Human, B::Slim,    C::Dark,  H::Bun,      C::Black,    T::None,     Lips | Glasses,           W::LabCoat,   C::Purple,   C::Gold,   I::TestTube},   // Dr. Mira Okonkwo
    {K::Human, B::Round,   C::Light, H::Wild,     C::White,    T::None,     Beard,                    W::LabCoat,   C::Green,    C::Navy,   I::Book},       // Dr. Basil Hume
    {K::Human, B::Tall,    C::Fair,  H::Ponytail, C::Blonde,   T::Goggles,  Lips,                     W::LabCoat,   C::Pink,     C::Teal,   I::Flask},      // Dr. Saskia Brandl
    {K::Human, B::Short,   C::Fair,  H::Bald,     C::Grey,     T::None,     Glasses | Wrinkles,       W::LabCoat,   C::Grey,     C::Black,  I::Clipboard},  // Dr. Elmer Voss
    {K::Human, B::Average, C::Brown, H::Long,     C::Black,    T::None,     Lips | Earrings,          W::LabCoat,   C::Teal,     C::Red,    I::Tablet},     // Dr. Priya Raman
    {K::Human, B::Broad,   C::Light, H::Wild,     C::Ginger,   T::Goggles,  Beard,                    W::LabCoat,   C::Orange,   C::Brown,  I::TestTube},   // Dr. Otto Lindqvist
    {K::Human, B::Slim,    C::Olive, H::Curly,    C::Chestnut, T::None,     Lips | Glasses,           W::LabCoat,   C::Green,    C::Yellow, I::Magnifier},  // Dr. Fern Castillo
    {K::Human, B::Tall,    C::Fair,  H::Slick,    C::Blonde,   T::None,     Goatee | Glasses,         W::LabCoat,   C::Navy,     C::Blue,   I::Laptop},     // Dr. Magnus Ek
  },
  {  // monsters
    {K::Monster, B::Broad,   C::Chestnut, H::Tuft,   C::Grey,   T::Horns,    Fangs | Grin,             W::Fur,       C::Cream,    C::White,  I::Bone},       // Grizzle Fangsworth
    {K::Monster, B::Round,   C::Slime,    H::None,   C::Black,  T::None,     OneEye | Lips,            W::Fur,       C::Lime,     C::White,  I::Flask},      // Morga Slimebottom
    {K::Monster, B::Broad,   C::Moss,     H::Tuft,   C::Black,  T::None,     Tusks | Grin,             W::Fur,       C::Khaki,    C::White,  I::Club},       // Bork Tuskmire
    {K::Monster, B::Round,   C::Lime,     H::None,   C::Black,  T::None,     ThreeEyes | Grin,         W::Fur,       C::Yellow,   C::White,  I::Wave},       // Gloop McOoze
    {K::Monster, B::Slim,    C::Violet,   H::Long,   C::Black,  T::Horns,    Fangs | Lips,             W::Dress,     C::Crimson,  C::Black,  I::Wave},       // Snarla Clawhart
    {K::Monster, B::Broad,   C::Grey,     H::Bald,   C::Grey,   T::None,     Grin,                     W::Fur,       C::Silver,   C::White,  I::Rock},       // Thud Boulderfist
    {K::Monster, B::Average, C::Moss,     H::Wild,   C::Green,  T::RamHorns, Grin | Lips,              W::Rags,      C::Green,    C::Brown,  I::Lantern},    // Wretcha Mossgrin
    {K::Monster, B::Tall,    C::Coral,    H::Tuft,   C::Black,  T::RamHorns, Fangs,                    W::Fur,       C::Orange,   C::White,  I::Pick},       // Krag Hornbuckle
    {K::Monster, B::Round,   C::Sky,      H::None,   C::Black,  T::OneHorn,  OneEye | Grin,            W::Suit,      C::Navy,     C::Red,    I::Banknotes},  // Blobbo Gutsby
  },
  {  // zombies
    {K::Zombie, B::Average, C::Slime,  H::Wild,     C::Black,    T::None,     Stitches,                W::Rags,      C::Chestnut, C::Grey,   I::Shovel},     // Rotty Graveson
    {K::Zombie, B::Tall,    C::Ash,    H::Receding, C::Grey,     T::TopHat,   Monocle | Stitches,      W::Tuxedo,    C::Black,    C::Crimson, I::None},      // Mortimer Shamble
    {K::Zombie, B::Slim,    C::Ash,    H::Long,     C::Black,    T::None,     Lips | Stitches,         W::Dress,     C::Purple,   C::Black,  I::Bone},       // Ghoulia Bonewright
    {K::Zombie, B::Broad,   C::Slime,  H::Buzz,     C::Black,    T::None,     Stitches | Grin,         W::Rags,      C::Denim,    C::Khaki,  I::None},       // Lurch Dirtnap
    {K::Zombie, B::Average, C::Lime,   H::Bob,      C::Ginger,   T::Hairband, Lips,                    W::Dress,     C::Green,    C::Red,    I::Lantern},    // Zelda Decayne
    {K::Zombie, B::Round,   C::Slime,  H::Receding, C::Ginger,   T::Cap,      Stubble | Stitches,      W::Plaid,     C::Red,      C::Black,  I::Club},       // Groan McFester
    {K::Zombie, B::Short,   C::Ash,    H::Bun,      C::Grey,     T::None,     Glasses | Lips,          W::Sweater,   C::Moss,     C::Grey,   I::Book},       // Mildew Crypt
    {K::Zombie, B::Tall,    C::Ash,    H::Slick,    C::Black,    T::None,     Stitches,                W::Suit,      C::Black,    C::Grey,   I::Cane},       // Stiff Coffinly
    {K::Zombie, B::Broad,   C::Slime,  H::Wild,     C::Chestnut, T::Beanie,   Beard | Stitches,        W::Overalls,  C::Denim,    C::Red,    I::Barrel},     // Putrid Pete Mulch
  },
  {  // aliens
    {K::Alien, B::Average, C::Lime,   H::None,     C::Black,    T::Antennae, Plain,                   W::Spacesuit, C::Silver,   C::Red,    I::RayGun},     // Zorb Quellix
    {K::Alien, B::Slim,    C::Violet, H::Long,     C::Pink,     T::Tiara,    Lips,                    W::Spacesuit, C::White,    C::Purple, I::Wave},       // Xyla Nebulon
    {K::Alien, B::Round,   C::Slime,  H::None,     C::Black,    T::None,     ThreeEyes,               W::Spacesuit, C::Orange,   C::Black,  I::Flask},      // Glorp Vantari
    {K::Alien, B::Tall,    C::Sky,    H::None,     C::Black,    T::Antennae, OneEye,                  W::Spacesuit, C::Navy,     C::Gold,   I::Tablet},     // Quazz Orbitron
    {K::Alien, B::Slim,    C::Coral,  H::Ponytail, C::Silver,   T::None,     Lips,                    W::Spacesuit, C::Black,    C::Teal,   I::Rocket},     // Nyx Starvane
    {K::Alien, B::Short,   C::Lime,   H::None,     C::Black,    T::Antenna,  OneEye | Grin,           W::Spacesuit, C::Red,      C::Yellow, I::Wave},       // Blip Kozmik
    {K::Alien, B::Broad,   C::Green,  H::None,     C::Black,    T::Antennae, ThreeEyes,               W::Spacesuit, C::Grey,     C::Green,  I::RayGun},     // Vorn Plasmatek
    {K::Alien, B::Round,   C::Sky,    H::None,     C::Black,    T::None,     Blush,                   W::Spacesuit, C::Yellow,   C::Blue,   I::OilDrop},    // Yeeb Zentauri
    {K::Alien, B::Tall,    C::Violet, H::None,     C::Black,    T::OneHorn,  Shades,                  W::Spacesuit, C::Black,    C::Red,    I::Laptop},     // Krix Void
  },
  {  // robots: the metal is the skin, the chassis panel and lights the clothes
    {K::Robot, B::Average, C::Steel,  H::None,     C::Black,    T::Antenna,  Plain,                   W::Chassis,   C::Blue,     C::Yellow, I::Wrench},     // Unit Bolt-7
    {K::Robot, B::Broad,   C::Brass,  H::None,     C::Black,    T::None,     Grin,                    W::Chassis,   C::Red,      C::Lime,   I::Gear},       // Cog Rivetson
    {K::Robot, B::Slim,    C::Silver, H::None,     C::Black,    T::Antennae, Visor,                   W::Chassis,   C::Teal,     C::Red,    I::Tablet},     // Servo Ampworth
    {K::Robot, B::Short,   C::Copper, H::None,     C::Black,    T::Antenna,  OneEye,                  W::Chassis,   C::Yellow,   C::Sky,    I::Drill},      // Gizmo Torque
    {K::Robot, B::Slim,    C::White,  H::None,     C::Black,    T::Antennae, Lips | Visor,            W::Chassis,   C::Pink,     C::Sky,    I::Wave},       // Volta Circuitry
    {K::Robot, B::Round,   C::Steel,  H::None,     C::Black,    T::None,     Grin | Visor,            W::Chassis,   C::Orange,   C::Lime,   I::OilCan},     // Axle Gearhart
    {K::Robot, B::Average, C::Silver, H::None,     C::Black,    T::Antenna,  ThreeEyes,               W::Chassis,   C::Purple,   C::Lime,   I::Stopwatch},  // Diode Sparksby
    {K::Robot, B::Broad,   C::Brass,  H::None,     C::Black,    T::None,     Plain,                   W::Chassis,   C::Navy,     C::Orange, I::Barrel},     // Piston Pressley
    {K::Robot, B::Round,   C::Rust,   H::None,     C::Black,    T::Antenna,  OneEye,                  W::Chassis,   C::Chestnut, C::Yellow, I::OilDrop},    // Rusty Sprocket
  },
};

// The investors, in the investors screen's order: wealthy backers, each holding what their bonus is about.
constexpr Look kInvestors[57] = {
  {K::Human, B::Round,   C::Fair,  H::Receding, C::Grey,     T::TopHat,   Moustache,                        W::Tuxedo,    C::Black,   C::Red,     I::OilDrop},    // Clifford Barnes
  {K::Human, B::Slim,    C::Light, H::Bun,      C::White,    T::None,     Lips | Pearls | Glasses,          W::Gown,      C::Purple,  C::Gold,    I::Stopwatch},  // Eleanor Whitby
  {K::Human, B::Tall,    C::Fair,  H::Slick,    C::Silver,   T::None,     Monocle | Moustache,              W::Waistcoat, C::Grey,    C::Gold,    I::PriceTag},   // Reginald Crane
  {K::Human, B::Round,   C::Fair,  H::Curly,    C::Blonde,   T::LadyHat,  Lips | Pearls,                    W::FurCoat,   C::Cream,   C::Crimson, I::Barrel},     // Margaret Olsen
  {K::Human, B::Average, C::Brown, H::Short,    C::Grey,     T::Bowler,   Moustache,                        W::Suit,      C::Navy,    C::Gold,    I::Rocket},     // Theodore Banks
  {K::Human, B::Slim,    C::Fair,  H::Wavy,     C::Auburn,   T::None,     Lips | Earrings,                  W::Dress,     C::Crimson, C::Gold,    I::Calculator}, // Vivienne Hale
  {K::Human, B::Average, C::Light, H::Part,     C::Chestnut, T::None,     Glasses,                          W::Suit,      C::Grey,    C::Blue,    I::Tablet},     // Leonard Ashby
  {K::Human, B::Short,   C::Fair,  H::Curly,    C::Grey,     T::LadyHat,  Lips | Blush,                     W::Dress,     C::Pink,    C::White,   I::Gift},       // Dorothy Pryor
  {K::Human, B::Broad,   C::Tan,   H::Slick,    C::Black,    T::Fedora,   Moustache,                        W::Suit,      C::Camel,   C::Brown,   I::Wheel},      // Bernard Colt
  {K::Human, B::Round,   C::Light, H::Bun,      C::Grey,     T::None,     Glasses | Pearls | Lips,          W::FurCoat,   C::Purple,  C::Black,   I::MoneyBag},   // Agatha Fenwick
  {K::Human, B::Tall,    C::Dark,  H::Receding, C::Grey,     T::None,     Beard,                            W::Suit,      C::Black,   C::Silver,  I::Stopwatch},  // Howard Sinclair
  {K::Human, B::Average, C::Fair,  H::Bob,      C::Black,    T::Beret,    Lips,                             W::SkirtSuit, C::Navy,    C::Red,     I::PriceTag},   // Beatrice Lowe
  {K::Human, B::Round,   C::Fair,  H::Bald,     C::Grey,     T::TopHat,   Monocle | Moustache | Wrinkles,   W::Waistcoat, C::Crimson, C::Gold,    I::Cigar},      // Mortimer Grange
  {K::Human, B::Slim,    C::Olive, H::Long,     C::Black,    T::None,     Lips | Earrings | Shades,         W::Dress,     C::Teal,    C::Gold,    I::Rocket},     // Josephine Reyes
  {K::Human, B::Short,   C::Light, H::Receding, C::White,    T::Bowler,   Goatee | Glasses,                 W::Suit,      C::Chestnut, C::Green,  I::Calculator}, // Cornelius Webb
  {K::Human, B::Average, C::Brown, H::Afro,     C::Black,    T::None,     Lips | Earrings,                  W::SkirtSuit, C::Orange,  C::Brown,   I::Derrick},    // Rosalind Carter
  {K::Human, B::Broad,   C::Fair,  H::Short,    C::Ginger,   T::Captain,  Beard,                            W::Suit,      C::Navy,    C::Gold,    I::Ship},       // Franklin Moss
  {K::Human, B::Slim,    C::Light, H::Ponytail, C::Blonde,   T::None,     Lips | Pearls,                    W::SkirtSuit, C::Sky,     C::Navy,    I::Barrel},     // Genevieve Hart
  {K::Human, B::Tall,    C::Tan,   H::Slick,    C::Black,    T::None,     Moustache | Glasses,              W::Waistcoat, C::Green,   C::Gold,    I::Flask},      // Ambrose Keller
  {K::Human, B::Average, C::Fair,  H::Bob,      C::White,    T::None,     Lips | Pearls,                    W::FurCoat,   C::White,   C::Sky,     I::Briefcase},  // Lillian Frost
  {K::Human, B::Round,   C::Light, H::Part,     C::Blonde,   T::Cowboy,   Moustache,                        W::Suit,      C::White,   C::Red,     I::Nozzle},     // Percival Drake
  {K::Human, B::Short,   C::Dark,  H::Bun,      C::Black,    T::None,     Glasses | Lips,                   W::SkirtSuit, C::Yellow,  C::Grey,    I::Gear},       // Harriet Quinlan
  {K::Human, B::Tall,    C::Brown, H::Short,    C::Black,    T::Safari,   Beard | Glasses,                  W::Khaki,     C::Khaki,   C::Brown,   I::Rock},       // Solomon Reed
  {K::Human, B::Average, C::Light, H::Wavy,     C::Chestnut, T::None,     Lips,                             W::Dress,     C::Green,   C::Gold,    I::Drill},      // Evelyn Marsh
  {K::Human, B::Round,   C::Fair,  H::Wild,     C::White,    T::None,     Beard | Glasses,                  W::Waistcoat, C::Purple,  C::Gold,    I::TestTube},   // Barnaby Stokes
  {K::Human, B::Tall,    C::Fair,  H::Long,     C::Black,    T::None,     Lips | Earrings,                  W::Gown,      C::Crimson, C::Gold,    I::OilDrop},    // Cordelia Vance
  {K::Human, B::Slim,    C::Light, H::Slick,    C::Auburn,   T::None,     Moustache | Monocle,              W::Suit,      C::Green,   C::Crimson, I::Stopwatch},  // Alistair Hargreave
  {K::Human, B::Average, C::Fair,  H::Bob,      C::Silver,   T::Tiara,    Lips | Pearls,                    W::Gown,      C::Silver,  C::Sky,     I::PriceTag},   // Imogen Sterling
  {K::Human, B::Broad,   C::Olive, H::Bald,     C::Black,    T::None,     Goatee | Shades,                  W::Suit,      C::White,   C::Gold,    I::Banknotes},  // Lucius Bennett
  {K::Human, B::Round,   C::Dark,  H::Curly,    C::Black,    T::LadyHat,  Lips | Earrings,                  W::Dress,     C::Orange,  C::Purple,  I::Rocket},     // Octavia Price
  {K::Human, B::Average, C::Fair,  H::Part,     C::Ginger,   T::None,     Freckles | Glasses,               W::Sweater,   C::Green,   C::Camel,   I::Calculator}, // Rupert Caldwell
  {K::Human, B::Slim,    C::Light, H::Pigtails, C::Ginger,   T::None,     Freckles | Lips,                  W::Dress,     C::Purple,  C::Green,   I::Bone},       // Philippa Grant
  {K::Human, B::Tall,    C::Fair,  H::Slick,    C::Black,    T::TopHat,   Moustache,                        W::Tuxedo,    C::Black,   C::Purple,  I::Shovel},     // Jasper Whitlock
  {K::Human, B::Short,   C::Light, H::Bun,      C::Blonde,   T::None,     Lips | Glasses,                   W::SkirtSuit, C::Green,   C::Silver,  I::RayGun},     // Millicent Hayes
  {K::Human, B::Round,   C::Tan,   H::Receding, C::Grey,     T::Bowler,   Beard,                            W::Waistcoat, C::Chestnut, C::Gold,   I::Gear},       // Augustus Peel
  {K::Human, B::Round,   C::Fair,  H::Curly,    C::Auburn,   T::LadyHat,  Lips | Pearls,                    W::FurCoat,   C::Camel,   C::Brown,   I::MoneyBag},   // Henrietta Cole
  {K::Human, B::Tall,    C::Dark,  H::Short,    C::Grey,     T::Fedora,   Moustache,                        W::Suit,      C::Grey,    C::Crimson, I::Stopwatch},  // Desmond Archer
  {K::Human, B::Slim,    C::Light, H::Ponytail, C::Chestnut, T::None,     Lips | Freckles,                  W::SkirtSuit, C::Pink,    C::Navy,    I::PriceTag},   // Clementine Ross
  {K::Human, B::Broad,   C::Fair,  H::Bald,     C::Grey,     T::TopHat,   Beard | Monocle,                  W::Tuxedo,    C::Navy,    C::Gold,    I::Barrel},     // Ignatius Ford
  {K::Human, B::Round,   C::Light, H::Bob,      C::Grey,     T::None,     Glasses | Lips | Pearls,          W::Dress,     C::Blue,    C::White,   I::Stopwatch},  // Marjorie Bell
  {K::Human, B::Slim,    C::Tan,   H::Curly,    C::Black,    T::None,     Stubble,                          W::Suit,      C::Purple,  C::Silver,  I::Calculator}, // Sebastian Lyle
  {K::Human, B::Average, C::Fair,  H::Wavy,     C::Blonde,   T::LadyHat,  Lips,                             W::Dress,     C::Yellow,  C::Green,   I::Trophy},     // Florence Mercer
  {K::Human, B::Round,   C::Light, H::Receding, C::Chestnut, T::None,     Moustache | Glasses,              W::Waistcoat, C::Teal,    C::Gold,    I::Wheel},      // Edmund Radcliffe
  {K::Human, B::Short,   C::Fair,  H::Curly,    C::White,    T::None,     Glasses | Blush | Lips,           W::Sweater,   C::Red,     C::Green,   I::Gift},       // Winifred Shaw
  {K::Human, B::Average, C::Brown, H::Buzz,     C::Black,    T::None,     Goatee,                           W::Sweater,   C::Navy,    C::Sky,     I::Tablet},     // Chester Hollis
  {K::Human, B::Tall,    C::Fair,  H::Bun,      C::Auburn,   T::Tiara,    Lips | Pearls | Earrings,         W::Gown,      C::Gold,    C::Crimson, I::MoneyBag},   // Adelaide Rowe
  {K::Human, B::Broad,   C::Olive, H::Slick,    C::Black,    T::None,     Moustache | Shades,               W::Suit,      C::Black,   C::Gold,    I::Rocket},     // Maximilian Ortega
  {K::Human, B::Slim,    C::Light, H::Bun,      C::Black,    T::None,     Glasses | Lips,                   W::SkirtSuit, C::Grey,    C::Crimson, I::PriceTag},   // Prudence Thorne
  {K::Human, B::Short,   C::Fair,  H::Receding, C::Ginger,   T::Cap,      Freckles | Moustache,             W::Sweater,   C::Yellow,  C::Brown,   I::Stopwatch},  // Gilbert Nash
  {K::Human, B::Slim,    C::Fair,  H::Long,     C::Ginger,   T::None,     Lips | Freckles,                  W::Dress,     C::Sky,     C::White,   I::Barrel},     // Ophelia Dunn
  {K::Human, B::Average, C::Light, H::Part,     C::Blonde,   T::None,     Plain,                            W::Suit,      C::Sky,     C::Navy,    I::OilCan},     // Vincent Albright
  {K::Human, B::Round,   C::Tan,   H::Bob,      C::Chestnut, T::LadyHat,  Lips,                             W::FurCoat,   C::Grey,    C::Black,   I::Barrel},     // Cecilia Morland
  {K::Human, B::Tall,    C::Fair,  H::Slick,    C::Grey,     T::TopHat,   Moustache | Monocle,              W::Waistcoat, C::Navy,    C::Gold,    I::Cane},       // Archibald Pike
  {K::Human, B::Average, C::Olive, H::Wavy,     C::Black,    T::None,     Lips | Earrings,                  W::Gown,      C::Green,   C::Gold,    I::OilDrop},    // Esmeralda Voss
  {K::Human, B::Round,   C::Light, H::Curly,    C::Purple,   T::LadyHat,  Lips | Pearls | Glasses,          W::Gown,      C::Pink,    C::Purple,  I::Teacup},     // Mrs. Mirabosk
  {K::Human, B::Round,   C::Light, H::Receding, C::Grey,     T::TopHat,   Moustache | Monocle,              W::Tuxedo,    C::Purple,  C::Pink,    I::Cane},       // Mr. Mirabosk
  {K::Zombie, B::Average, C::Slime, H::Wild,    C::Black,    T::Bowler,   Stitches | Grin,                  W::Suit,      C::Grey,    C::Red,     I::Briefcase},  // Zombie from Tolvane
};
// clang-format on

Rgba colour(Col c) {
  // Without a default case, a compiler's check of enum switches can point out a new Col that has
  // no colour here.
  switch (c) {
    case C::Fair:
      return rgb(252, 221, 196);
    case C::Light:
      return rgb(243, 198, 158);
    case C::Tan:
      return rgb(222, 168, 118);
    case C::Olive:
      return rgb(198, 148, 98);
    case C::Brown:
      return rgb(158, 104, 64);
    case C::Dark:
      return rgb(104, 66, 42);
    case C::Slime:
      return rgb(142, 188, 112);
    case C::Ash:
      return rgb(160, 176, 162);
    case C::Lime:
      return rgb(150, 228, 90);
    case C::Violet:
      return rgb(162, 112, 222);
    case C::Sky:
      return rgb(120, 190, 240);
    case C::Coral:
      return rgb(240, 112, 100);
    case C::Moss:
      return rgb(104, 134, 62);
    case C::Steel:
      return rgb(150, 166, 182);
    case C::Brass:
      return rgb(212, 172, 72);
    case C::Copper:
      return rgb(202, 116, 62);
    case C::Rust:
      return rgb(166, 86, 46);
    case C::Black:
      return rgb(40, 38, 44);
    case C::Charcoal:
      return rgb(66, 70, 80);
    case C::Grey:
      return rgb(136, 136, 142);
    case C::Silver:
      return rgb(202, 206, 214);
    case C::White:
      return rgb(246, 246, 246);
    case C::Cream:
      return rgb(246, 236, 206);
    case C::Blonde:
      return rgb(240, 204, 110);
    case C::Ginger:
      return rgb(214, 110, 44);
    case C::Auburn:
      return rgb(150, 56, 36);
    case C::Chestnut:
      return rgb(112, 72, 42);
    case C::Khaki:
      return rgb(196, 180, 126);
    case C::Camel:
      return rgb(190, 140, 86);
    case C::Red:
      return rgb(220, 50, 46);
    case C::Crimson:
      return rgb(160, 26, 52);
    case C::Orange:
      return rgb(245, 140, 30);
    case C::Yellow:
      return rgb(250, 210, 40);
    case C::Green:
      return rgb(70, 160, 72);
    case C::Teal:
      return rgb(30, 150, 150);
    case C::Blue:
      return rgb(50, 110, 210);
    case C::Denim:
      return rgb(70, 100, 160);
    case C::Navy:
      return rgb(36, 50, 96);
    case C::Purple:
      return rgb(122, 60, 162);
    case C::Pink:
      return rgb(240, 132, 182);
    case C::Gold:
      return rgb(240, 190, 40);
  }
  // Reached when c holds a value without a case above. The function then still returns a colour, a
  // mid grey.
  return rgb(128, 128, 128);
}

// Draws in the figure's own units (x right from the middle, y down from the feet, so a figure
// stands at negative y) on a canvas, at a scale and an origin.
struct Pen {
  // A reference, so a Pen must not outlive its canvas. The framing functions build it as a
  // temporary for one call of figure().
  Canvas& c;
  // ox and oy are the canvas place of the figure's origin, the point between its feet, and s is
  // pixels per figure unit. With the origin at (100, 376) and s = 0.5, the point (20, -290) lands
  // at (110, 231).
  float ox, oy, s;
  float X(float x) const { return ox + x * s; }
  float Y(float y) const { return oy + y * s; }
  // The outline's width in canvas pixels, already scaled. It follows s but stops at 1, so a small
  // picture keeps a visible line: at s = 0.25 the product is 0.6 and the result 1.
  float ow() const { return std::max(1.f, 2.4f * s); }
  // The usual paint: a flat colour outlined in a darker tone of itself. The stroke is in pixels
  // because it comes from ow(); the drawing calls below scale the geometry and pass the paint on
  // as it is.
  Paint fill(const Rgba& k) const { return Paint::flat(k, ow(), shade(k, 0.42f)); }
  Paint fill(Col k) const { return fill(colour(k)); }
  // The corner radius r is in figure units like the corners and is scaled with them. A stroke
  // width inside p is not, so a caller that builds its own Paint has to multiply the width by s,
  // as the magnifier and the stopwatch do.
  void rect(float x0, float y0, float x1, float y1, float r, const Paint& p) const {
    c.rect(X(x0), Y(y0), X(x1), Y(y1), r * s, p);
  }
  void ellipse(float cx, float cy, float rx, float ry, const Paint& p) const {
    c.ellipse(X(cx), Y(cy), rx * s, ry * s, p);
  }
  void circle(float cx, float cy, float r, const Paint& p) const { ellipse(cx, cy, r, r, p); }
  // A transparent fill with a coloured stroke, so what lies inside stays visible, such as the eyes
  // behind glasses. Here w is in figure units and, unlike the outline from ow(), has no lower
  // limit.
  void ring(float cx, float cy, float r, float w, const Rgba& k) const {
    c.circle(X(cx), Y(cy), r * s, Paint::flat({0, 0, 0, 0}, w * s, k));
  }
  // Takes the points by value because they are converted to pixels in place. A caller's own list,
  // such as the const shape in torso(), stays in figure units.
  void poly(std::vector<Pt> pts, const Paint& p) const {
    for (Pt& q : pts) q = {X(q.x), Y(q.y)};
    c.polygon(pts, p);
  }
  // A plain line without a rim, for seams, stripes and creases. limb() is the one for parts that
  // need an outline.
  void line(float x0, float y0, float x1, float y1, float w, const Rgba& k) const {
    c.line(X(x0), Y(y0), X(x1), Y(y1), w * s, k);
  }
  // A limb or a stick, with a dark rim.
  void limb(float x0, float y0, float x1, float y1, float w, const Rgba& k) const {
    // The wide dark line goes first and the narrower coloured one on top of it, which leaves a rim
    // of ow() on both sides. At s = 1 an arm 24 thick is a line of 28.8 pixels under one of 24.
    c.line(X(x0), Y(y0), X(x1), Y(y1), w * s + 2 * ow(), shade(k, 0.42f));
    c.line(X(x0), Y(y0), X(x1), Y(y1), w * s, k);
  }
};

// Points along an ellipse from a0 to a1 degrees (0 = right, 270 = top: y runs down).
std::vector<Pt> arc(float cx, float cy, float rx, float ry, float a0, float a1, int n = 16) {
  // Both ends are included, so n steps give n + 1 points. Angles run clockwise on screen: 180 to
  // 360 is the upper half, used for domes, and 0 to 180 the lower half, used for beards and bowls.
  // A sweep may pass 360, as the hair does with 170 to 370. Over a full circle the last point
  // falls on the first, so n = 5 draws a pentagon.
  std::vector<Pt> pts;
  for (int i = 0; i <= n; ++i) {
    const float a = (a0 + (a1 - a0) * float(i) / float(n)) * kPi / 180.f;
    pts.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
  }
  return pts;
}

// The corners of a w by h rectangle centred on (cx, cy) and turned by the given degrees, in order
// round the edge so that they can go straight to poly(). Positive degrees turn it clockwise on
// screen: at 90 the middle of the top edge has moved to the right.
std::vector<Pt> turned(float cx, float cy, float w, float h, float degrees) {
  const float a = degrees * kPi / 180.f, ca = std::cos(a), sa = std::sin(a);
  std::vector<Pt> pts;
  // The first entry spells out std::pair to give the list its element type; the bare braces after
  // it take that type.
  for (const auto& [x, y] : {std::pair{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}})
    pts.push_back({cx + x * ca - y * sa, cy + x * sa + y * ca});
  return pts;
}

// The measurements of one figure in its own units. hipY, shoulderY and headY are heights and so
// negative. sw and hw are half the width at the shoulders and the hips, R is the head's radius
// round headY, and limb and legW are the thickness of arms and legs. Face, hair and hat are
// written as multiples of R and follow the head's size by themselves.
struct Body {
  float hipY, shoulderY, sw, hw, R, headY, limb, legW;
};

// Starts from the Average numbers, applies the build, then the kind, and last stacks the heights
// from the ground up. The order matters, because the kind's factors work on the build's numbers.
// An Average human gets hipY -160, shoulderY -290 and headY -290 - 56 * 0.92 - 4 = -345.52. It
// keeps no state, so several functions can ask for the same Look and agree.
Body bodyOf(const Look& l) {
  float leg = 160, torso = 130;
  // The three zeros are hipY, shoulderY and headY. They depend on the final leg, torso and R, so
  // they are filled in at the end.
  Body b{0, 0, 60, 46, 56, 0, 24, 30};
  switch (l.build) {
    case B::Slim:
      b.sw = 50, b.hw = 38, b.limb = 20, b.legW = 26;
      break;
    case B::Broad:
      b.sw = 72, b.hw = 58, b.limb = 30, b.legW = 36;
      break;
    case B::Round:
      // The one build that changes the head's radius, and the one that starts with hips wider than
      // its shoulders, 66 against 62.
      b.sw = 62, b.hw = 66, b.limb = 26, b.legW = 32, b.R = 58;
      break;
    case B::Short:
      leg = 128, torso = 118, b.sw = 56, b.hw = 46;
      break;
    case B::Tall:
      leg = 188, torso = 138, b.sw = 54, b.hw = 42, b.limb = 22, b.legW = 28;
      break;
    case B::Average:
      break;
  }
  // Shorter legs, a longer trunk and a bigger head. A Broad monster comes out with leg 112, torso
  // 143, sw 82, hw 70 and R 68.32, so its shoulders are at -255, lower than the -290 of a Broad
  // human in spite of the longer trunk.
  if (l.kind == K::Monster)
    leg *= 0.7f, torso *= 1.1f, b.R *= 1.22f, b.sw += 10, b.hw += 12, b.limb += 8, b.legW += 10;
  // A big head on a narrow body: an Average alien has R 67.2, sw 54 and arms 20 thick. Zombies and
  // robots keep the numbers of a human of the same build.
  if (l.kind == K::Alien) b.R *= 1.2f, b.sw -= 6, b.hw -= 4, b.limb -= 4, b.legW -= 4;
  b.hipY = -leg;
  b.shoulderY = b.hipY - torso;
  // A monster's head centre is 0.55 R over the shoulders, so the lower part of the head overlaps
  // the trunk and it needs no neck. For the other kinds the distance is close to a full radius,
  // which brings the chin about level with the shoulders and leaves a short neck to draw.
  b.headY = l.kind == K::Monster ? b.shoulderY - b.R * 0.55f : b.shoulderY - b.R * 0.92f - 4;
  return b;
}

// How far hat and hair rise over the head's top, in head radii.
float riseOf(const Look& l) {
  // The value for a head with nothing tall on it. extentOf uses the result as R * (1 + rise) above
  // the head's centre, so these numbers have to keep up with the drawings in hat(): the top hat's
  // crown ends at 1.9 R there and has 0.95 here.
  float hat = 0.1f;
  switch (l.hat) {
    case T::TopHat:
      hat = 0.95f;
      break;
    case T::Antennae:
    case T::Antenna:
      hat = 0.9f;
      break;
    case T::Horns:
    case T::OneHorn:
      hat = 0.65f;
      break;
    case T::Cowboy:
    case T::Beanie:
    case T::Fedora:
    case T::LadyHat:
      hat = 0.5f;
      break;
    // These lie close to the skull and keep the 0.1, so the hair's allowance below decides.
    case T::None:
    case T::Goggles:
    case T::Hairband:
    case T::Bandana:
      break;
    // Hats of middling height without a case of their own, such as the hard hat, whose dome ends
    // 1.25 R above the head's centre.
    default:
      hat = 0.3f;
      break;
  }
  // The larger of hat and hair counts, not their sum, because a hat is drawn over the hair and
  // does not stand on top of it.
  const float hair = l.hair == H::Afro || l.hair == H::Mohawk || l.hair == H::Bun ? 0.5f : 0.2f;
  // The alien's extra 0.3 answers the shift of 0.3 R that hat() applies to its taller skull, so
  // the two have to change together. An alien with antennae comes to 0.9 + 0.3 = 1.2.
  return std::max(hat, hair) + (l.kind == K::Alien ? 0.3f : 0.f);
}

// The pose of the right arm; the left one hangs except on a reaching zombie. Hang puts the hand
// beside the hip, Chest bends the arm across the front and Up raises it. Free hangs as well,
// unless the figure is a zombie, when figure() stretches both arms forward.
enum class Grip { Hang, Chest, Up, Free };

// Hang is for things that heldItem draws downwards from the hand or down to the ground; the
// default suits those drawn round the hand or above it. A new Item lands in the default, so one
// that is drawn below the hand needs a case here.
Grip gripOf(Item it) {
  switch (it) {
    case I::OilCan:
    case I::Briefcase:
    case I::MoneyBag:
    case I::Cane:
    case I::LifeRing:
    case I::Barrel:
    case I::Shovel:
    case I::Lantern:
      return Grip::Hang;
    case I::Wave:
      return Grip::Up;
    case I::None:
      return Grip::Free;
    default:
      return Grip::Chest;
  }
}

Rgba skinOf(const Look& l) { return colour(l.skin); }

// Has to agree with the colours torso() uses: overalls show the shirt, which is in the accent
// there, and the waistcoat and the lab coat come with white shirt or coat sleeves. Dresses, fur
// and the chassis leave the arm in the skin's colour. figure() replaces the result for robots with
// a tone of their metal.
Rgba sleeveOf(const Look& l) {
  switch (l.clothes) {
    case W::Overalls:
      return colour(l.accent);
    case W::Dress:
    case W::Gown:
    case W::Chassis:
    case W::Fur:
      return skinOf(l);
    case W::Waistcoat:
    case W::LabCoat:
      return colour(C::White);
    default:
      return colour(l.main);
  }
}

// Trousers, or the bare legs under a skirt (then true).
std::pair<Rgba, bool> legsOf(const Look& l) {
  // The second value tells legs() that the colour is skin, so that it can draw slimmer legs and,
  // on people, shoes in the accent. Fur and Chassis count as bare too, but monsters and robots
  // then get full-width legs and feet of their own. The default puts the accent on the trousers,
  // as with the uniform and the sweater.
  switch (l.clothes) {
    case W::Overalls:
    case W::Coveralls:
    case W::Tuxedo:
    case W::Khaki:
    case W::Spacesuit:
      return {colour(l.main), false};
    case W::Suit:
      return {shade(colour(l.main), 0.8f), false};
    case W::Plaid:
      return {colour(C::Denim), false};
    case W::HiVis:
      return {colour(C::Navy), false};
    case W::LifeVest:
      return {colour(C::Charcoal), false};
    case W::LabCoat:
      return {colour(C::Grey), false};
    case W::SkirtSuit:
    case W::Dress:
    case W::Gown:
    case W::Fur:
    case W::Chassis:
      return {skinOf(l), true};
    default:
      return {colour(l.accent), false};
  }
}

// The legs start 6 units under the hip line. torso() runs later and its usual shape reaches 8
// units under that line, so the tops are covered without a seam. The loop draws the left leg and
// then the right, mirrored through side.
void legs(const Pen& p, const Look& l, const Body& b) {
  const auto [trousers, bare] = legsOf(l);
  const float x = b.hw * 0.5f;
  const bool robot = l.kind == K::Robot, monster = l.kind == K::Monster;
  for (float side : {-1.f, 1.f}) {
    // Bare legs on people are slimmer than trouser legs: legW 30 becomes 21. Monsters and robots
    // keep the full width, as their skin is what the leg is made of.
    const float w = bare && !robot && !monster ? b.legW * 0.7f : b.legW;
    p.limb(side * x, b.hipY + 6, side * (x + 2), -12, w, trousers);
    // Shorts: the shin is painted in skin over the trouser leg just drawn, from 58 units above the
    // ground downwards.
    if (l.clothes == W::Khaki) p.limb(side * x, -58, side * (x + 2), -12, w * 0.8f, skinOf(l));
    // Torn trousers in two layers: a bare shin over the lower leg, then a patch in the trouser
    // colour with a jagged lower edge across the shin's upper end. The patch has to come second,
    // as it makes the tear.
    if (l.clothes == W::Rags) {
      p.limb(side * x, -52, side * (x + 2), -12, w * 0.75f, skinOf(l));
      p.poly({{side * x - w / 2 - 2, -62},
              {side * x + w / 2 + 2, -62},
              {side * x + w / 2, -48},
              {side * x + 4, -56},
              {side * x - 4, -46},
              {side * x - w / 2, -54}},
             p.fill(trousers));
    }
    if (robot) {
      // The knee joint lies halfway between the hip and the foot: with hipY -160 its centre is at
      // -86.
      p.circle(side * x, (b.hipY - 12) / 2, b.legW * 0.55f, p.fill(shade(skinOf(l), 0.8f)));
      p.rect(side * (x + 2) - b.legW * 0.75f, -22, side * (x + 2) + b.legW * 0.75f, -2, 4,
             p.fill(shade(skinOf(l), 0.7f)));
    } else if (monster) {
      p.ellipse(side * (x + 6), -10, b.legW * 0.8f, 12, p.fill(skinOf(l)));
      // Three claws on a foot, half a leg's thickness apart, starting inside the foot's ellipse
      // with their tips 4 units below the ground line.
      for (float t : {-0.5f, 0.f, 0.5f})
        p.poly({{side * (x + 6) + t * b.legW - 4, -6},
                {side * (x + 6) + t * b.legW + 4, -6},
                {side * (x + 6) + t * b.legW, 4}},
               p.fill(colour(C::Cream)));
    } else {
      // Robots and monsters have taken their branches above, so a bare leg that gets here, outside
      // fur, belongs to a skirt, dress or gown. It gets a lower, narrower shoe in the accent
      // colour.
      const bool heels = bare && l.clothes != W::Fur;
      // After heels and the spacesuit's boots, outdoor and work clothes get brown boots, and what
      // is left, such as suits and uniforms, gets black shoes.
      const Rgba shoe = heels                       ? colour(l.accent)
                        : l.clothes == W::Spacesuit ? colour(l.accent)
                        : (l.clothes == W::Khaki || l.clothes == W::HiVis || l.clothes == W::Overalls ||
                           l.clothes == W::Coveralls || l.clothes == W::Plaid)
                            ? colour(C::Chestnut)
                            : colour(C::Black);
      p.ellipse(side * (x + 6), -9, (heels ? 0.55f : 0.8f) * b.legW, heels ? 7 : 10, p.fill(shoe));
    }
  }
}

// The arm's upper part, from the shoulder to the elbow or the hand.
Pt shoulderOf(const Body& b, float side) {
  // side is -1 for the left arm and 1 for the right. The point is set in by a little less than
  // half the arm's thickness, so the arm's outer edge just passes the torso's: for Average 60 -
  // 10.8 = 49.2, and 49.2 + 12 = 61.2 against a shoulder at 60.
  return {side * (b.sw - b.limb * 0.45f), b.shoulderY + b.limb * 0.55f};
}

// The hand of a hanging arm, 8 units outside the shoulder and just under the hip line. Things with
// a Hang grip are drawn down from here.
Pt hangingHand(const Body& b, float side) { return {side * (b.sw + 8), b.hipY + 6}; }

// Takes the arm's thickness as a number so that figure() can pass the build's full limb even for a
// robot, whose arm is drawn at 0.8 of it. The robot's ball is then 0.9 limb across, a little wider
// than the arm that ends in it.
void handAt(const Pen& p, const Look& l, float x, float y, float limb) {
  if (l.kind == K::Robot) {
    const Rgba m = shade(skinOf(l), 0.75f);
    // Two prongs that spread downwards make a gripper. They go before the ball, which covers their
    // upper ends.
    p.line(x - limb * 0.35f, y, x - limb * 0.45f, y + limb * 0.7f, limb * 0.3f, m);
    p.line(x + limb * 0.35f, y, x + limb * 0.45f, y + limb * 0.7f, limb * 0.3f, m);
    p.circle(x, y, limb * 0.45f, p.fill(m));
    return;
  }
  // A spacesuit has gloves in the accent, matching its boots and collar. Other clothes leave the
  // hand bare.
  const Rgba k = l.clothes == W::Spacesuit ? colour(l.accent) : skinOf(l);
  p.circle(x, y, limb * 0.58f, p.fill(k));
  if (l.kind == K::Monster)
    for (float t : {-0.4f, 0.f, 0.4f})
      p.poly({{x + t * limb - 3, y + limb * 0.45f},
              {x + t * limb + 3, y + limb * 0.45f},
              {x + t * limb, y + limb * 0.85f}},
             p.fill(colour(C::Cream)));
}

// Paints the clothes in layers: a skirt or coat tail first, then the trunk, then lapels, ties,
// pockets and belts on top. It covers the tops of the legs and whatever of the arms lies behind
// it. Sleeves and trousers come from figure() and legs(), so new clothes need matching cases in
// sleeveOf and legsOf. The head, the forearm in front and the held item are painted after it.
void torso(const Pen& p, const Look& l, const Body& b) {
  const float sY = b.shoulderY, hY = b.hipY, sw = b.sw, hw = b.hw;
  const Rgba main = colour(l.main), accent = colour(l.accent), white = colour(C::White), skin = skinOf(l);
  // The common trunk: shoulders with the corners cut off, 14 units in and 18 down, and sides that
  // run to the hips, ending 8 units below the hip line to hide where the legs begin.
  const std::vector<Pt> shape{{-sw + 14, sY}, {sw - 14, sY}, {sw, sY + 18},
                              {hw, hY + 8},   {-hw, hY + 8}, {-sw, sY + 18}};
  // On a Round build the belly bulges 4 units past the hips. Its paint has no outline, so no line
  // runs across the trunk where the two shapes overlap. Because it covers the front, details such
  // as buttons and belts have to be drawn after this call.
  auto body = [&](const Rgba& k) {
    p.poly(shape, p.fill(k));
    if (l.build == B::Round) p.ellipse(0, hY - 34, hw + 4, 62, Paint::flat(k, 0));
  };
  // A triangle pointing down from the shoulder line: half is half its width at the top and depth
  // how far down it reaches. It serves as the shirt front of a suit and as an open collar.
  auto vee = [&](const Rgba& k, float depth, float half) {
    p.poly({{-half, sY}, {half, sY}, {0, sY + depth}}, p.fill(k));
  };
  // A knot and a blade with its point 78 units under the shoulder line. Suit and lab coat draw it
  // before the lapels or the coat, whose edges then lie over its sides.
  auto tie = [&](const Rgba& k) {
    p.poly({{-7, sY + 6}, {7, sY + 6}, {4, sY + 16}, {-4, sY + 16}}, p.fill(k));
    p.poly({{-4, sY + 16}, {4, sY + 16}, {9, sY + 66}, {0, sY + 78}, {-9, sY + 66}}, p.fill(k));
  };
  // Starts 24 units above the hip line, so the body() call that follows it hides the upper edge.
  // hem is a y in figure units, not a length, and flare is how far the hem stands out past the
  // hips on both sides.
  auto skirt = [&](const Rgba& k, float hem, float flare) {
    p.poly({{-hw + 2, hY - 24}, {hw - 2, hY - 24}, {hw + flare, hem}, {-hw - flare, hem}}, p.fill(k));
  };
  switch (l.clothes) {
    case W::Overalls:
      // The trunk is the shirt, in the accent that sleeveOf uses for the arms. Bib, straps and
      // pocket in the main colour go over it.
      body(accent);
      p.rect(-sw * 0.55f, sY + 40, sw * 0.55f, hY + 10, 6, p.fill(main));
      p.line(-sw * 0.5f, sY + 44, -sw * 0.62f, sY + 2, 9, shade(main, 0.9f));
      p.line(sw * 0.5f, sY + 44, sw * 0.62f, sY + 2, 9, shade(main, 0.9f));
      for (float side : {-1.f, 1.f}) p.circle(side * sw * 0.45f, sY + 48, 5, p.fill(C::Gold));
      p.rect(-sw * 0.25f, sY + 62, sw * 0.25f, sY + 90, 3, p.fill(shade(main, 0.85f)));
      break;
    case W::Coveralls:
    case W::Spacesuit:
      // Trunk, zip and belt are shared. After them the spacesuit gets a collar ring and a round
      // badge, the coveralls an open collar and a chest pocket.
      body(main);
      p.line(0, sY + 10, 0, hY, 3, shade(main, 0.6f));
      p.rect(-hw - 1, hY - 16, hw + 1, hY - 2, 3,
             p.fill(l.clothes == W::Spacesuit ? accent : shade(main, 0.6f)));
      if (l.clothes == W::Spacesuit) {
        p.ellipse(0, sY + 2, sw * 0.55f, 10, p.fill(accent));
        p.circle(-sw * 0.42f, sY + 46, 13, p.fill(accent));
        // Five steps round a full circle give a small pentagon, drawn without an outline on the
        // badge.
        p.poly(arc(-sw * 0.42f, sY + 46, 8, 8, 0, 360, 5), Paint::flat(white, 0));
      } else {
        p.poly({{-22, sY}, {0, sY + 18}, {-6, sY + 26}, {-26, sY + 8}}, p.fill(shade(main, 1.2f)));
        p.poly({{22, sY}, {0, sY + 18}, {6, sY + 26}, {26, sY + 8}}, p.fill(shade(main, 1.2f)));
        p.rect(sw * 0.2f, sY + 36, sw * 0.6f, sY + 62, 3, p.fill(shade(main, 0.85f)));
      }
      break;
    case W::Plaid:
      body(main);
      for (float x = -hw + 10; x < hw - 4; x += 18) p.line(x, sY + 16, x, hY + 4, 4, mix(main, accent, 0.5f));
      for (float y = sY + 22; y < hY; y += 18) p.line(-hw + 4, y, hw - 4, y, 4, mix(main, accent, 0.5f));
      vee(shade(main, 1.3f), 20, 16);
      break;
    case W::HiVis:
      body(main);
      // Two open panels, mirrored through side. Between them a strip 24 units wide shows the shirt
      // in the main colour.
      for (float side : {-1.f, 1.f}) {
        p.poly({{side * (sw - 16), sY + 2},
                {side * 12, sY + 26},
                {side * 12, hY + 8},
                {side * hw, hY + 8},
                {side * sw, sY + 20}},
               p.fill(accent));
        // The edges are picked by side instead of multiplied by it, so that the left stripe too
        // has its smaller x first: -hw to -12 and 12 to hw. The life vest, the lab coat's pockets
        // and the khaki shirt do the same.
        p.rect(side > 0 ? 12 : -hw, hY - 34, side > 0 ? hw : -12, hY - 24, 0,
               Paint::flat(colour(C::Silver), 0));
      }
      break;
    case W::Uniform:
      body(main);
      p.poly({{-20, sY}, {0, sY + 16}, {-4, sY + 26}, {-26, sY + 10}}, p.fill(shade(main, 1.25f)));
      p.poly({{20, sY}, {0, sY + 16}, {4, sY + 26}, {26, sY + 10}}, p.fill(shade(main, 1.25f)));
      // A white name patch on one side and a pocket on the other. The belt below them is in the
      // accent, the colour legsOf gives this outfit's trousers.
      p.rect(-sw * 0.62f, sY + 38, -sw * 0.2f, sY + 58, 3, p.fill(white));
      p.rect(sw * 0.2f, sY + 36, sw * 0.6f, sY + 64, 3, p.fill(shade(main, 0.88f)));
      p.rect(-hw - 1, hY - 14, hw + 1, hY - 2, 3, p.fill(accent));
      break;
    case W::LifeVest:
      body(main);
      // Two halves with a gap of 10 units, which lets the sweater colour of the trunk show between
      // them. The dark straps come afterwards because they run across both.
      for (float side : {-1.f, 1.f})
        p.rect(side > 0 ? 5 : -sw + 4, sY + 8, side > 0 ? sw - 4 : -5, hY + 4, 18, p.fill(accent));
      for (float y : {sY + 60, hY - 30}) p.line(-sw + 8, y, sw - 8, y, 5, colour(C::Black));
      break;
    case W::Sweater:
      body(main);
      p.rect(-hw, hY - 8, hw, hY + 8, 4, p.fill(shade(main, 0.8f)));
      p.rect(-hw + 2, sY + 52, hw - 2, sY + 66, 0, Paint::flat(accent, 0));
      p.ellipse(0, sY + 2, 22, 9, p.fill(shade(main, 0.8f)));
      break;
    case W::Suit:
    case W::Tuxedo:
      // The order is shirt front, then tie or bow, then lapels, which cover the edges of the white
      // opening. The tuxedo's lapels are lighter than its cloth and the suit's darker, through the
      // factors 1.35 and 0.8.
      body(main);
      vee(white, l.clothes == W::Tuxedo ? 80 : 70, 20);
      if (l.clothes == W::Tuxedo) {
        p.poly({{0, sY + 12}, {-16, sY + 4}, {-16, sY + 22}}, p.fill(accent));
        p.poly({{0, sY + 12}, {16, sY + 4}, {16, sY + 22}}, p.fill(accent));
        p.circle(0, sY + 13, 4, p.fill(accent));
      } else {
        tie(accent);
      }
      p.poly({{-20, sY}, {-4, sY + 72}, {-30, sY + 36}},
             p.fill(shade(main, l.clothes == W::Tuxedo ? 1.35f : 0.8f)));
      p.poly({{20, sY}, {4, sY + 72}, {30, sY + 36}},
             p.fill(shade(main, l.clothes == W::Tuxedo ? 1.35f : 0.8f)));
      p.circle(0, sY + 92, 4, p.fill(shade(main, 0.6f)));
      p.circle(0, sY + 108, 4, p.fill(shade(main, 0.6f)));
      break;
    case W::SkirtSuit:
      // The hem is 70 units under the hip line. With an Average build that is y -90, so the lower
      // legs and the accent shoes stay in view.
      skirt(main, hY + 70, 10);
      body(main);
      vee(white, 52, 18);
      p.poly({{-18, sY}, {-2, sY + 58}, {-28, sY + 30}}, p.fill(shade(main, 0.8f)));
      p.poly({{18, sY}, {2, sY + 58}, {28, sY + 30}}, p.fill(shade(main, 0.8f)));
      p.circle(-sw * 0.45f, sY + 40, 6, p.fill(accent));
      break;
    case W::Dress:
      skirt(main, hY + 86, 24);
      body(main);
      // The neckline is skin laid over the cloth. It has no outline, so it runs into the neck that
      // head() paints over it later.
      p.ellipse(0, sY, 24, 16, Paint::flat(skin, 0));
      p.rect(-hw + 2, hY - 30, hw - 2, hY - 18, 3, p.fill(accent));
      break;
    case W::Gown:
      // A skirt to the ground: its hem lies between y -4 and 2 whatever the build, over the legs
      // and shoes drawn earlier. It spreads 34 units past the hips, and extentOf allows extra
      // width for it.
      p.poly({{-hw + 2, hY - 24}, {hw - 2, hY - 24}, {hw + 34, -4}, {0, 2}, {-hw - 34, -4}}, p.fill(main));
      // A trim of light circles 18 units apart along the hem. With hw 46 they run from -72 to 72,
      // which makes nine.
      for (float x = -hw - 26; x <= hw + 26; x += 18) p.circle(x, -6, 7, Paint::flat(shade(main, 1.2f), 0));
      body(main);
      p.ellipse(0, sY, 30, 20, Paint::flat(skin, 0));
      p.poly({{-hw + 2, hY - 30}, {hw - 2, hY - 30}, {hw - 2, hY - 18}, {-hw + 2, hY - 18}}, p.fill(accent));
      break;
    case W::FurCoat:
      // Coat tails first, then the fluffy hem on them, then the trunk over the tails' upper edge.
      // The closing line and the collar's tufts follow, since body() would cover them.
      p.poly({{-hw - 4, hY - 20}, {hw + 4, hY - 20}, {hw + 18, hY + 82}, {-hw - 18, hY + 82}}, p.fill(main));
      for (float x = -hw - 14; x <= hw + 14; x += 14) p.circle(x, hY + 82, 9, p.fill(shade(main, 1.15f)));
      body(main);
      p.line(0, sY + 20, 0, hY + 76, 3, shade(main, 0.6f));
      for (float x = -34; x <= 34; x += 12)
        p.circle(x, sY + 4 + std::abs(x) * 0.2f, 11, p.fill(shade(main, 1.2f)));
      break;
    case W::Waistcoat:
      // The trunk serves as the white shirt, in line with the white sleeves from sleeveOf. The two
      // halves of the waistcoat leave a strip of 12 units between them, and the shirt shows there
      // and at the neck.
      body(white);
      p.poly({{-sw + 18, sY + 8}, {-6, sY + 44}, {-6, hY + 8}, {-hw, hY + 8}, {-sw + 4, sY + 24}},
             p.fill(main));
      p.poly({{sw - 18, sY + 8}, {6, sY + 44}, {6, hY + 8}, {hw, hY + 8}, {sw - 4, sY + 24}}, p.fill(main));
      p.poly({{0, sY + 12}, {-14, sY + 4}, {-14, sY + 20}}, p.fill(accent));
      p.poly({{0, sY + 12}, {14, sY + 4}, {14, sY + 20}}, p.fill(accent));
      for (int i = 0; i < 4; ++i) p.circle(-14, sY + 56 + float(i) * 16, 3.5f, p.fill(C::Gold));
      // The lower half of an ellipse with a transparent fill, so that the stroke alone shows, as a
      // watch chain. The stroke goes to the canvas in pixels, which is why 2.5 is multiplied by
      // p.s here.
      p.poly(arc(hw * 0.45f, hY - 40, hw * 0.35f, 14, 0, 180, 8),
             Paint::flat({0, 0, 0, 0}, 2.5f * p.s, colour(C::Gold)));
      break;
    case W::LabCoat:
      // Shirt in the main colour, collar and tie first, then the open coat over their sides. The
      // coat hangs 70 units under the hip line and leaves 16 units open in the middle, where
      // shirt, tie and trousers show.
      body(main);
      vee(colour(C::White), 40, 16);
      tie(accent);
      for (float side : {-1.f, 1.f}) {
        p.poly({{side * (sw - 14), sY},
                {side * 14, sY},
                {side * 8, sY + 70},
                {side * 8, hY + 70},
                {side * (hw + 14), hY + 70},
                {side * sw, sY + 18}},
               p.fill(colour(C::White)));
        p.rect(side > 0 ? hw * 0.35f : -hw * 0.95f, hY - 10, side > 0 ? hw * 0.95f : -hw * 0.35f, hY + 18, 3,
               p.fill(colour(C::Silver)));
      }
      p.line(-sw * 0.55f, sY + 40, -sw * 0.55f, sY + 62, 4, colour(C::Blue));
      break;
    case W::Khaki:
      body(main);
      vee(shade(main, 1.2f), 22, 18);
      // Two chest pockets. Each has a darker flap a little wider than the pocket, drawn second so
      // that it lies over the pocket's top edge.
      for (float side : {-1.f, 1.f}) {
        p.rect(side > 0 ? sw * 0.15f : -sw * 0.62f, sY + 34, side > 0 ? sw * 0.62f : -sw * 0.15f, sY + 66, 3,
               p.fill(shade(main, 0.9f)));
        p.rect(side > 0 ? sw * 0.12f : -sw * 0.65f, sY + 30, side > 0 ? sw * 0.65f : -sw * 0.12f, sY + 40, 2,
               p.fill(shade(main, 0.8f)));
      }
      p.rect(-hw - 1, hY - 14, hw + 1, hY - 2, 3, p.fill(accent));
      break;
    case W::Rags: {
      std::vector<Pt> torn{{-sw + 14, sY}, {sw - 14, sY}, {sw, sY + 18}, {hw, hY}};
      // The ragged hem: nine points from the right hip to the left, a quarter of hw apart, that
      // alternate between 22 and 4 units below the hip line. Both ends have an even i, so both
      // hang low.
      for (int i = 0; i <= 8; ++i) torn.push_back({hw - float(i) * hw / 4, hY + (i % 2 ? 4 : 22)});
      torn.push_back({-sw, sY + 18});
      p.poly(torn, p.fill(main));
      p.rect(sw * 0.1f, sY + 50, sw * 0.5f, sY + 78, 2, p.fill(accent));
      // A tear: a triangle of skin over the cloth, without an outline. The patch before it, in the
      // accent, is the mended counterpart.
      p.poly({{-sw * 0.5f, sY + 40}, {-sw * 0.2f, sY + 56}, {-sw * 0.45f, sY + 70}}, Paint::flat(skin, 0));
      break;
    }
    case W::Chassis: {
      const Rgba metal = skinOf(l);
      // fill() makes flat paint and the metal has a gradient, so the outline is spelled out here
      // with the same width and dark tone that fill() would give it. The panel, lights and rivets
      // lie on top.
      p.rect(-sw, sY, sw, hY + 8, 12,
             Paint::gradient(shade(metal, 1.2f), shade(metal, 0.8f), p.ow(), shade(metal, 0.42f)));
      p.rect(-sw * 0.62f, sY + 22, sw * 0.62f, hY - 14, 6, p.fill(main));
      for (int i = 0; i < 3; ++i) p.circle(-sw * 0.35f + float(i) * sw * 0.35f, sY + 44, 7, p.fill(accent));
      p.rect(-sw * 0.45f, sY + 64, sw * 0.45f, sY + 74, 2, p.fill(shade(main, 0.6f)));
      for (float side : {-1.f, 1.f}) p.circle(side * (sw - 9), hY - 2, 4, p.fill(shade(metal, 0.7f)));
      break;
    }
    case W::Fur:
      // Two ellipses take the place of the common trunk, so body() and its belly for Round are not
      // used. The outer one, in the skin's colour, reaches 20 units below the hip line over the
      // tops of the legs. The belly patch inside has no outline.
      p.ellipse(0, (sY + hY) / 2 + 6, sw + 4, (hY - sY) / 2 + 14, p.fill(skin));
      p.ellipse(0, (sY + hY) / 2 + 18, sw * 0.62f, (hY - sY) / 2 - 6, Paint::flat(main, 0));
      break;
  }
  // Tested after the switch, so the pearls lie over whatever clothes were drawn.
  if (l.face & Pearls)
    for (int i = -4; i <= 4; ++i)
      p.circle(float(i) * 7.5f, sY + 10 + float(i * i) * 0.9f, 4.5f, p.fill(colour(C::White)));
}

// A black oval, a quarter taller than wide, with a white glint up and to the right. The glint is
// not mirrored, so both eyes of a face look lit from the same side.
void eye(const Pen& p, float x, float y, float r) {
  p.ellipse(x, y, r, r * 1.25f, Paint::flat(colour(C::Black), 0));
  p.circle(x + r * 0.35f, y - r * 0.4f, r * 0.35f, Paint::flat(colour(C::White), 0));
}

// An outlined white ball with eye() as its pupil, at 0.45 of the radius and a touch right of and
// below the centre. Used for monsters and for a zombie's bulging eye.
void bigEye(const Pen& p, float x, float y, float r) {
  p.circle(x, y, r, p.fill(colour(C::White)));
  eye(p, x + r * 0.1f, y + r * 0.1f, r * 0.45f);
}

// cx and y place the middle of the mouth. R sets its size and need not be the head's radius:
// alienFace passes 0.7 of it for a smaller mouth. Grin comes before Lips, and without either the
// mouth is a plain smile. Fangs and tusks are then added to whichever was drawn.
void mouth(const Pen& p, const Look& l, float cx, float y, float R) {
  const Rgba lip = rgb(150, 60, 60);
  if (l.face & Grin) {
    std::vector<Pt> m = arc(cx, y - R * 0.05f, R * 0.42f, R * 0.32f, 0, 180, 12);
    p.poly(m, p.fill(rgb(90, 20, 30)));
    p.rect(cx - R * 0.3f, y - R * 0.04f, cx + R * 0.3f, y + R * 0.06f, 2, Paint::flat(colour(C::White), 0));
  } else if (l.face & Lips) {
    p.ellipse(cx, y, R * 0.2f, R * 0.09f, p.fill(rgb(210, 40, 70)));
  } else {
    // Seven points along a lower arc, joined by six short lines. The line is at least 3 units
    // thick: an Average alien's 0.7 * 67.2 * 0.06 would be 2.82 and becomes 3.
    const std::vector<Pt> m = arc(cx, y - R * 0.12f, R * 0.26f, R * 0.14f, 20, 160, 6);
    for (size_t i = 1; i < m.size(); ++i)
      p.line(m[i - 1].x, m[i - 1].y, m[i].x, m[i].y, std::max(3.f, R * 0.06f), lip);
  }
  if (l.face & Fangs)
    for (float side : {-1.f, 1.f})
      p.poly({{cx + side * R * 0.22f - 5, y - 2},
              {cx + side * R * 0.22f + 5, y - 2},
              {cx + side * R * 0.22f, y + R * 0.22f}},
             p.fill(colour(C::White)));
  // Tusks point up: the base is 0.2 R below the mouth and the tip 0.3 R above it, further out. The
  // fangs above hang down from the mouth line instead.
  if (l.face & Tusks)
    for (float side : {-1.f, 1.f})
      p.poly({{cx + side * R * 0.32f - 7, y + R * 0.2f},
              {cx + side * R * 0.32f + 7, y + R * 0.2f},
              {cx + side * R * 0.4f, y - R * 0.3f}},
             p.fill(colour(C::Cream)));
}

// Three lashes at 60, 85 and 110 degrees above the horizontal, from just outside an eye of radius
// r to about twice its size. side mirrors the fan, so that it leans outwards on the left and the
// right eye alike.
void lashes(const Pen& p, float x, float y, float r, float side) {
  for (int i = 0; i < 3; ++i) {
    const float a = (-60.f - float(i) * 25.f) * kPi / 180.f;
    p.line(x + side * std::cos(a) * r * 1.2f, y + std::sin(a) * r * 1.5f, x + side * std::cos(a) * r * 2.f,
           y + std::sin(a) * r * 2.3f, std::max(2.f, r * 0.3f), colour(C::Black));
  }
}

// Serves humans and zombies; the latter get a bulging eye and a jagged mouth. head() must have
// painted the bare skull first. The marks go on from the skin outwards: beard and cheeks, eyes,
// nose, moustache and mouth, then glasses and scars, so that eyewear covers the eyes. Hair and hat
// are left to head().
void humanFace(const Pen& p, const Look& l, const Body& b) {
  const float R = b.R, y = b.headY;
  const Rgba skin = skinOf(l), hair = colour(l.hairColour);
  const bool zombie = l.kind == K::Zombie;
  // The hair's own colour at an opacity of 0.3, so the skin shows through the shadow on the jaw.
  if (l.face & Stubble)
    p.ellipse(0, y + R * 0.5f, R * 0.78f, R * 0.48f, Paint::flat({hair.r, hair.g, hair.b, 0.3f}, 0));
  if (l.face & Beard) {
    // The beard fills the lower half of the head, and an ellipse of skin then clears a place for
    // the mouth, which is drawn further down at y + 0.48 R.
    p.poly(arc(0, y + R * 0.1f, R * 0.98f, R * 0.95f, 0, 180, 14), p.fill(hair));
    p.ellipse(0, y + R * 0.45f, R * 0.36f, R * 0.2f, Paint::flat(skin, 0));
  }
  if (l.face & Goatee) p.ellipse(0, y + R * 0.8f, R * 0.2f, R * 0.2f, p.fill(hair));
  if (l.face & Blush)
    for (float side : {-1.f, 1.f})
      p.circle(side * R * 0.55f, y + R * 0.28f, R * 0.15f, Paint::flat(rgb(250, 120, 140, 0.5f), 0));
  // Three dots on a cheek, one under the other. The middle one is moved outwards by 0.12 R, so
  // they do not form a straight line.
  if (l.face & Freckles)
    for (float side : {-1.f, 1.f})
      for (int i = 0; i < 3; ++i)
        p.circle(side * (R * 0.45f + float(i % 2) * R * 0.12f), y + R * 0.2f + float(i) * R * 0.07f,
                 R * 0.035f, Paint::flat(rgb(170, 90, 50), 0));
  // The eye line, 0.02 R above the head's centre. Glasses, shades and the monocle are placed on
  // it, and statsWorker uses the same 0.02 to fit its figure to the eyes' picture, so a change
  // here has to be made there too.
  const float er = R * 0.1f, ey = y - R * 0.02f;
  for (float side : {-1.f, 1.f}) {
    // Leaves the loop on its first pass, before an eye, lash or brow is drawn. The picture of the
    // eyes then has bare skin under it.
    if (l.face & OwnEyes) break;
    const float ex = side * R * 0.36f;
    // The eye on the right of the picture is a white ball 1.7 times the usual radius; the other
    // one stays a plain black oval.
    if (zombie && side > 0) {
      bigEye(p, ex, ey, er * 1.7f);
    } else {
      eye(p, ex, ey, er);
    }
    // Lashes take the place of the brows. Through the factor side, a brow's inner end is 0.02 R
    // lower than its outer end on both halves of the face. A bald figure's brows are a darker tone
    // of the skin, not the hair's colour.
    if (l.face & Lips)
      lashes(p, ex, ey, er, side);
    else
      p.line(ex - R * 0.14f, ey - R * 0.24f, ex + R * 0.14f, ey - R * 0.24f - side * R * 0.02f, R * 0.07f,
             shade(l.hair == H::Bald ? skin : hair, 0.8f));
  }
  p.ellipse(0, y + R * 0.2f, R * 0.1f, R * 0.08f, Paint::flat(shade(skin, 0.82f), 0));
  if (l.face & Moustache)
    for (float side : {-1.f, 1.f})
      p.ellipse(side * R * 0.17f, y + R * 0.34f, R * 0.2f, R * 0.09f, p.fill(hair));
  if (zombie) {
    // A zombie's mouth, drawn in place of a call to mouth(): seven points from -0.28 R to about
    // 0.28 R that alternate in height by 0.08 R, joined into a jagged line.
    std::vector<Pt> m;
    for (int i = 0; i <= 6; ++i)
      m.push_back({-R * 0.28f + float(i) * R * 0.093f, y + R * (i % 2 ? 0.44f : 0.52f)});
    for (size_t i = 1; i < m.size(); ++i)
      p.line(m[i - 1].x, m[i - 1].y, m[i].x, m[i].y, R * 0.06f, rgb(70, 30, 40));
    if (l.face & Lips)
      p.ellipse(0, y + R * 0.48f, R * 0.16f, R * 0.06f, Paint::flat(rgb(120, 40, 90, 0.8f), 0));
  } else {
    mouth(p, l, 0, y + R * 0.48f, R);
  }
  if (l.face & Wrinkles)
    for (float side : {-1.f, 1.f}) {
      p.line(side * R * 0.56f, y - R * 0.06f, side * R * 0.68f, y - R * 0.12f, R * 0.03f, shade(skin, 0.7f));
      p.line(side * R * 0.56f, y + R * 0.04f, side * R * 0.68f, y + R * 0.06f, R * 0.03f, shade(skin, 0.7f));
    }
  if (l.face & Glasses) {
    // The rings share the eyes' offset of 0.36 R. With a radius of 0.22 R their inner edges are at
    // 0.14 R, where the bridge starts and ends.
    for (float side : {-1.f, 1.f}) p.ring(side * R * 0.36f, ey, R * 0.22f, R * 0.07f, colour(C::Black));
    p.line(-R * 0.14f, ey, R * 0.14f, ey, R * 0.06f, colour(C::Black));
  }
  if (l.face & Shades) {
    for (float side : {-1.f, 1.f})
      p.ellipse(side * R * 0.36f, ey, R * 0.26f, R * 0.18f, p.fill(colour(C::Black)));
    p.line(-R * 0.14f, ey - R * 0.05f, R * 0.14f, ey - R * 0.05f, R * 0.06f, colour(C::Black));
  }
  if (l.face & Monocle) {
    // Sits on the eye at the right of the picture, a little larger than a lens of the glasses,
    // with a cord from its rim down past the chin.
    p.ring(R * 0.36f, ey, R * 0.25f, R * 0.07f, colour(C::Gold));
    p.line(R * 0.58f, ey + R * 0.1f, R * 0.7f, y + R * 1.2f, R * 0.03f, colour(C::Gold));
  }
  if (l.face & Stitches) {
    // A slanting scar across the forehead. The four cross stitches climb 0.03 R for a step of 0.15
    // R sideways, close to the scar's own slope, which keeps them on the line.
    p.line(-R * 0.62f, y - R * 0.42f, -R * 0.05f, y - R * 0.55f, R * 0.05f, rgb(60, 40, 50));
    for (int i = 0; i < 4; ++i) {
      const float x = -R * 0.55f + float(i) * R * 0.15f, yy = y - R * 0.44f - float(i) * R * 0.03f;
      p.line(x, yy - R * 0.08f, x, yy + R * 0.08f, R * 0.04f, rgb(60, 40, 50));
    }
  }
}

// Works on the round head that head() has just painted. The eye marks are tried in order: one big
// eye, then three small ones with the middle one raised, otherwise a pair. With a single eye the
// lashes move in from 0.36 R to 0.2 R, so that both fans fall on it.
void monsterFace(const Pen& p, const Look& l, const Body& b) {
  const float R = b.R, y = b.headY;
  if (l.face & OneEye)
    bigEye(p, 0, y - R * 0.15f, R * 0.34f);
  else if (l.face & ThreeEyes)
    for (const auto& [x, dy] : {std::pair{-0.42f, 0.f}, {0.f, -0.3f}, {0.42f, 0.f}})
      bigEye(p, x * R, y + dy * R - R * 0.1f, R * 0.16f);
  else
    for (float side : {-1.f, 1.f}) bigEye(p, side * R * 0.36f, y - R * 0.12f, R * 0.2f);
  if (l.face & Lips)
    for (float side : {-1.f, 1.f})
      lashes(p, side * R * (l.face & OneEye ? 0.2f : 0.36f), y - R * 0.2f, R * 0.1f, side);
  mouth(p, l, 0, y + R * 0.42f, R);
}

// The first eye mark that fits decides, so OneEye comes before ThreeEyes and both before Shades.
// Lashes, blush and the mouth are added to whichever eyes were drawn.
void alienFace(const Pen& p, const Look& l, const Body& b) {
  const float R = b.R, y = b.headY;
  // Takes 20 points of an ellipse and bends it: the half on the side of tilt is flattened to 0.7,
  // and the whole is sheared so that this end rises. Called with tilt = side, the outer ends of
  // both eyes go up in mirror image. A tilt of 0 leaves a plain ellipse, for an eye in the middle.
  auto almond = [&](float x, float cy, float rx, float ry, float tilt) {
    std::vector<Pt> pts;
    for (int i = 0; i < 20; ++i) {
      const float a = float(i) / 20 * 2 * kPi;
      const float px = std::cos(a) * rx, py = std::sin(a) * ry * (std::cos(a) * tilt > 0 ? 0.7f : 1.f);
      pts.push_back({x + px, cy + py - px * tilt * 0.4f});
    }
    p.poly(pts, Paint::flat(colour(C::Black), p.ow(), shade(colour(l.skin), 0.4f)));
    p.circle(x + rx * 0.25f, cy - ry * 0.3f, rx * 0.22f, Paint::flat(colour(C::White), 0));
  };
  if (l.face & OneEye)
    almond(0, y, R * 0.38f, R * 0.3f, 0);
  else if (l.face & ThreeEyes) {
    for (float side : {-1.f, 1.f}) almond(side * R * 0.45f, y + R * 0.05f, R * 0.2f, R * 0.16f, side);
    almond(0, y - R * 0.32f, R * 0.18f, R * 0.14f, 0);
  } else if (l.face & Shades) {
    // On an alien the shades take the place of the eyes instead of lying over them: one wide dark
    // bar with a streak in the accent colour.
    p.rect(-R * 0.8f, y - R * 0.2f, R * 0.8f, y + R * 0.15f, R * 0.15f, p.fill(colour(C::Black)));
    p.line(-R * 0.6f, y - R * 0.08f, R * 0.2f, y - R * 0.08f, R * 0.05f, colour(l.accent));
  } else {
    for (float side : {-1.f, 1.f}) almond(side * R * 0.4f, y + R * 0.02f, R * 0.28f, R * 0.2f, side);
  }
  if (l.face & Lips)
    for (float side : {-1.f, 1.f}) lashes(p, side * R * 0.52f, y - R * 0.08f, R * 0.1f, side);
  if (l.face & Blush)
    for (float side : {-1.f, 1.f})
      p.circle(side * R * 0.58f, y + R * 0.42f, R * 0.14f, Paint::flat(rgb(250, 120, 160, 0.55f), 0));
  mouth(p, l, 0, y + R * 0.55f, R * 0.7f);
}

// Draws the complete head, neck included, since head() paints no skull for a robot. The neck and
// the bolts at the ears go first, so the metal box covers their inner parts. The accent is the
// colour of what glows: eyes, visor line and teeth.
void robotHead(const Pen& p, const Look& l, const Body& b) {
  const float R = b.R, y = b.headY;
  const Rgba metal = skinOf(l), glow = colour(l.accent);
  p.rect(-R * 0.25f, y + R * 0.7f, R * 0.25f, b.shoulderY + 6, 3, p.fill(shade(metal, 0.7f)));
  for (float side : {-1.f, 1.f}) p.circle(side * R * 1.0f, y, R * 0.2f, p.fill(shade(metal, 0.75f)));
  p.rect(-R * 0.95f, y - R * 0.85f, R * 0.95f, y + R * 0.8f, R * 0.22f,
         Paint::gradient(shade(metal, 1.25f), shade(metal, 0.85f), p.ow(), shade(metal, 0.42f)));
  const float ey = y - R * 0.12f;
  // A visor comes before the other eye marks. It also decides what Lips means on a robot: with a
  // visor lashes over its ends, without one a painted mouth further down.
  if (l.face & Visor) {
    p.rect(-R * 0.78f, ey - R * 0.22f, R * 0.78f, ey + R * 0.22f, R * 0.15f, p.fill(colour(C::Black)));
    p.line(-R * 0.55f, ey, R * 0.55f, ey, R * 0.12f, glow);
    if (l.face & Lips)
      for (float side : {-1.f, 1.f}) lashes(p, side * R * 0.45f, ey - R * 0.1f, R * 0.1f, side);
  } else if (l.face & OneEye) {
    p.circle(0, ey, R * 0.34f, p.fill(colour(C::Black)));
    p.circle(0, ey, R * 0.2f, Paint::flat(glow, 0));
  } else if (l.face & ThreeEyes) {
    for (float x : {-0.5f, 0.f, 0.5f}) {
      p.circle(x * R, ey, R * 0.15f, p.fill(colour(C::Black)));
      p.circle(x * R, ey, R * 0.08f, Paint::flat(glow, 0));
    }
  } else {
    for (float side : {-1.f, 1.f}) {
      p.circle(side * R * 0.4f, ey, R * 0.2f, p.fill(colour(C::Black)));
      p.circle(side * R * 0.4f, ey, R * 0.11f, Paint::flat(glow, 0));
    }
  }
  const float my = y + R * 0.45f;
  if (l.face & Grin) {
    p.rect(-R * 0.5f, my - R * 0.12f, R * 0.5f, my + R * 0.16f, R * 0.1f, p.fill(colour(C::Black)));
    // Five teeth, from -0.36 to 0.36 in steps of 0.18. The bound is 0.37, so a rounding error in
    // the repeated float additions does not cost the last tooth. The grille's loop below has the
    // same margin with 0.29 for 0.28.
    for (float x = -0.36f; x <= 0.37f; x += 0.18f)
      p.rect(x * R - R * 0.06f, my - R * 0.08f, x * R + R * 0.06f, my + R * 0.1f, 1, Paint::flat(glow, 0));
  } else {
    p.rect(-R * 0.42f, my - R * 0.1f, R * 0.42f, my + R * 0.12f, R * 0.06f, p.fill(shade(metal, 0.55f)));
    for (float x = -0.28f; x <= 0.29f; x += 0.14f)
      p.line(x * R, my - R * 0.06f, x * R, my + R * 0.08f, R * 0.04f, shade(metal, 1.2f));
  }
  // Laid over the grin or the grille, whichever was drawn. With a visor the lashes above already
  // stand for Lips.
  if ((l.face & Lips) && !(l.face & Visor)) p.ellipse(0, my, R * 0.2f, R * 0.08f, p.fill(rgb(230, 80, 140)));
  for (float side : {-1.f, 1.f})
    p.circle(side * R * 0.78f, y - R * 0.68f, R * 0.06f, Paint::flat(shade(metal, 0.6f), 0));
}

// Hair behind the head: long hair, the bun, tails and the afro.
void backHair(const Pen& p, const Look& l, const Body& b) {
  const float R = b.R, y = b.headY;
  const Paint hp = p.fill(colour(l.hairColour));
  // figure() calls this before legs, arms and torso, so long hair falls behind the shoulders.
  // Styles that end in the default have nothing behind the head and are drawn by frontHair alone.
  switch (l.hair) {
    case H::Long:
      // Reaches 1.75 R below the head's centre. For an Average human that is 98 units, well past
      // the shoulders, which lie 55.52 units below it.
      p.rect(-R * 1.15f, y - R * 0.8f, R * 1.15f, y + R * 1.75f, R * 0.6f, hp);
      break;
    case H::Wavy:
      p.rect(-R * 1.1f, y - R * 0.8f, R * 1.1f, y + R * 1.45f, R * 0.6f, hp);
      // Four circles down both sides, 0.45 R apart and overlapping, turn the straight edge into
      // waves.
      for (float side : {-1.f, 1.f})
        for (int i = 0; i < 4; ++i) p.circle(side * R * 1.05f, y + float(i) * R * 0.45f, R * 0.26f, hp);
      break;
    case H::Bob:
      p.rect(-R * 1.15f, y - R * 0.85f, R * 1.15f, y + R * 0.75f, R * 0.5f, hp);
      break;
    case H::Afro:
      p.circle(0, y - R * 0.3f, R * 1.5f, hp);
      break;
    case H::Bun:
      p.circle(0, y - R * 1.12f, R * 0.4f, hp);
      break;
    case H::Ponytail:
      p.ellipse(R * 0.95f, y + R * 0.35f, R * 0.3f, R * 0.75f, hp);
      break;
    case H::Pigtails:
      for (float side : {-1.f, 1.f}) p.ellipse(side * R * 1.2f, y + R * 0.25f, R * 0.28f, R * 0.55f, hp);
      break;
    default:
      break;
  }
}

// The outline of hair on a skull: an arc 5 percent outside the head from a0 to a1 over the top,
// then back from right to left along the fringe. fringeL and fringeR are heights of the fringe's
// ends in head radii from the head's centre, negative above it, with an even slope between them. A
// zig above 0 cuts that many teeth into the fringe.
std::vector<Pt> cap(float y, float R, float a0, float a1, float fringeL, float fringeR, int zig = 0) {
  std::vector<Pt> pts = arc(0, y, R * 1.05f, R * 1.05f, a0, a1, 18);
  const Pt right = pts.back(), left = pts.front();
  // A tooth takes two steps. With zig = 3 there are seven points, and 1, 3 and 5 drop by 0.18 R
  // while both ends keep their height. Without teeth the fringe is one straight step.
  const int n = zig > 0 ? zig * 2 : 1;
  for (int i = 0; i <= n; ++i) {
    const float t = float(i) / float(n);
    const float x = right.x + (left.x - right.x) * t;
    float fy = y + R * (fringeR + (fringeL - fringeR) * t);
    if (zig > 0 && i % 2) fy += R * 0.18f;
    pts.push_back({x, fy});
  }
  return pts;
}

// Drawn after the face, so a fringe covers what it meets of the forehead and brows, and before the
// hat, which covers the hair in turn. Styles that differ behind the head can share a shape here:
// Bun, Ponytail and Pigtails have one cap between them.
void frontHair(const Pen& p, const Look& l, const Body& b) {
  const float R = b.R, y = b.headY;
  const Rgba hair = colour(l.hairColour);
  const Paint hp = p.fill(hair);
  switch (l.hair) {
    case H::Buzz:
      // Cropped hair: a radius 2 percent smaller than the other caps, ends at 195 and 345 degrees,
      // which are above the head's centre instead of below it, and half the usual outline.
      p.poly(cap(y, R * 0.98f, 195, 345, -0.55f, -0.55f),
             Paint::flat(shade(hair, 1.05f), p.ow() * 0.5f, shade(hair, 0.6f)));
      break;
    case H::Short:
      p.poly(cap(y, R, 170, 370, -0.3f, -0.3f, 3), hp);
      break;
    case H::Part:
    case H::Bob:
    case H::Long:
      // A side parting: the fringe starts high on the right, 0.5 R above the head's centre, and
      // slopes to 0.1 R below it at the left edge. Wavy does nearly the same the other way round.
      p.poly(cap(y, R, 165, 375, 0.1f, -0.5f), hp);
      break;
    case H::Slick:
      p.poly(cap(y, R, 172, 368, -0.45f, -0.5f), hp);
      p.line(-R * 0.4f, y - R * 0.8f, R * 0.2f, y - R * 0.88f, R * 0.08f, shade(hair, 1.5f));
      break;
    case H::Curly:
    case H::Afro:
      // Nine balls of hair 25 degrees apart, from 170 round the top to 370. An Afro has these in
      // front as well as the large circle that backHair puts behind the head.
      for (int i = 0; i <= 8; ++i) {
        const float a = (170.f + float(i) * 25.f) * kPi / 180.f;
        p.circle(std::cos(a) * R * 0.92f, y + std::sin(a) * R * 0.92f, R * 0.3f, hp);
      }
      break;
    case H::Spiky: {
      std::vector<Pt> pts = cap(y, R, 175, 365, -0.4f, -0.4f);
      p.poly(pts, hp);
      for (int i = 0; i < 5; ++i) {
        // Five spikes at 200 to 340 degrees, 35 apart. The tip's x is 1.3 times the base's, so the
        // outer spikes lean outwards, while the middle one at 270 degrees stands straight up.
        const float a = (200.f + float(i) * 35.f) * kPi / 180.f, x = std::cos(a) * R,
                    yy = y + std::sin(a) * R;
        p.poly({{x - R * 0.22f, yy + R * 0.1f}, {x + R * 0.22f, yy + R * 0.1f}, {x * 1.3f, yy - R * 0.4f}},
               hp);
      }
      break;
    }
    case H::Mohawk:
      p.poly({{-R * 0.2f, y - R * 0.6f},
              {-R * 0.22f, y - R * 1.3f},
              {0, y - R * 1.55f},
              {R * 0.22f, y - R * 1.3f},
              {R * 0.2f, y - R * 0.6f}},
             hp);
      break;
    case H::Receding:
      // Two patches of hair at the temples; the top of the head stays bare.
      for (float side : {-1.f, 1.f}) p.ellipse(side * R * 0.86f, y - R * 0.28f, R * 0.22f, R * 0.34f, hp);
      break;
    case H::Bun:
    case H::Ponytail:
    case H::Pigtails:
      p.poly(cap(y, R, 168, 372, -0.3f, -0.35f), hp);
      break;
    case H::Wavy:
      p.poly(cap(y, R, 165, 375, -0.5f, 0.05f), hp);
      break;
    case H::Tuft:
      for (float x : {-0.3f, 0.f, 0.3f})
        p.poly({{x * R - R * 0.16f, y - R * 0.9f},
                {x * R + R * 0.16f, y - R * 0.9f},
                {x * R * 1.4f, y - R * 1.35f}},
               hp);
      break;
    case H::Wild: {
      std::vector<Pt> pts = cap(y, R, 170, 370, -0.35f, -0.35f, 4);
      p.poly(pts, hp);
      for (int i = 0; i < 5; ++i) {
        // Five loose strands between 205 and 335 degrees. They start on the head's edge and reach
        // further out sideways than upwards, 1.45 R against 1.35 R, over a cap that already has a
        // toothed fringe.
        const float a = (205.f + float(i) * 32.5f) * kPi / 180.f;
        p.line(std::cos(a) * R, y + std::sin(a) * R, std::cos(a) * R * 1.45f, y + std::sin(a) * R * 1.35f,
               R * 0.12f, hair);
      }
      break;
    }
    case H::Bald:
      p.ellipse(-R * 0.35f, y - R * 0.62f, R * 0.18f, R * 0.1f, Paint::flat({1, 1, 1, 0.45f}, 0));
      break;
    case H::None:
      break;
  }
}

// The upper half of an ellipse on a flat lower edge at y + base * R. rx, ry and base are in head
// radii, and base is negative to put that edge above the head's centre. The top is then ry above
// the edge: the hard hat's 0.3 and 0.95 make 1.25 R.
void dome(const Pen& p, float y, float R, float rx, float ry, float base, const Rgba& k) {
  std::vector<Pt> pts = arc(0, y + base * R, rx * R, ry * R, 180, 360, 16);
  p.poly(pts, p.fill(k));
}

// The last layer of the head. An alien's skull reaches 1.24 R above its centre instead of 1 R, so
// the whole hat is moved up by 0.3 R; riseOf adds the same amount to the figure's height.
void hat(const Pen& p, const Look& l, const Body& b) {
  const float R = b.R, y = b.headY - (l.kind == K::Alien ? R * 0.3f : 0.f);
  const Rgba accent = colour(l.accent);
  switch (l.hat) {
    case T::HardHat:
    case T::WhiteHat:
    case T::Muffs: {
      // WhiteHat differs from HardHat in colour alone. Muffs is the yellow hard hat with red cups
      // at the ears, drawn first so that the dome and the brim lie over them.
      const Rgba k = l.hat == T::WhiteHat ? colour(C::White) : colour(C::Yellow);
      if (l.hat == T::Muffs) {
        for (float side : {-1.f, 1.f})
          p.ellipse(side * R * 1.0f, y, R * 0.26f, R * 0.34f, p.fill(colour(C::Red)));
      }
      dome(p, y, R, 1.02f, 0.95f, -0.3f, k);
      p.rect(-R * 0.14f, y - R * 1.22f, R * 0.14f, y - R * 0.35f, R * 0.06f, p.fill(shade(k, 0.9f)));
      p.rect(-R * 1.25f, y - R * 0.4f, R * 1.25f, y - R * 0.24f, R * 0.06f, p.fill(shade(k, 0.92f)));
      break;
    }
    case T::Cap:
      dome(p, y, R, 1.04f, 0.85f, -0.32f, accent);
      p.ellipse(R * 0.35f, y - R * 0.32f, R * 0.85f, R * 0.16f, p.fill(shade(accent, 0.8f)));
      p.circle(0, y - R * 1.15f, R * 0.08f, p.fill(accent));
      break;
    case T::Captain:
      p.rect(-R * 1.1f, y - R * 1.2f, R * 1.1f, y - R * 0.6f, R * 0.28f, p.fill(colour(C::White)));
      p.rect(-R * 0.98f, y - R * 0.72f, R * 0.98f, y - R * 0.42f, R * 0.06f, p.fill(colour(C::Navy)));
      p.ellipse(0, y - R * 0.4f, R * 0.8f, R * 0.14f, p.fill(colour(C::Black)));
      p.circle(0, y - R * 0.82f, R * 0.14f, p.fill(colour(C::Gold)));
      break;
    case T::Beanie:
      dome(p, y, R, 1.06f, 0.95f, -0.3f, accent);
      p.rect(-R * 1.1f, y - R * 0.5f, R * 1.1f, y - R * 0.18f, R * 0.1f, p.fill(shade(accent, 0.8f)));
      p.circle(0, y - R * 1.3f, R * 0.24f, p.fill(colour(C::White)));
      break;
    case T::Cowboy:
      // Crown, band, then brim, whose ellipse covers the crown's lower corners. The top hat goes
      // the other way round: there the crown is drawn second and stands on the brim.
      p.rect(-R * 0.68f, y - R * 1.45f, R * 0.68f, y - R * 0.5f, R * 0.3f, p.fill(colour(C::Camel)));
      p.rect(-R * 0.68f, y - R * 0.78f, R * 0.68f, y - R * 0.6f, 0, Paint::flat(colour(C::Chestnut), 0));
      p.ellipse(0, y - R * 0.52f, R * 1.55f, R * 0.22f, p.fill(colour(C::Camel)));
      break;
    case T::TopHat:
      p.ellipse(0, y - R * 0.62f, R * 1.2f, R * 0.16f, p.fill(colour(C::Black)));
      p.rect(-R * 0.72f, y - R * 1.9f, R * 0.72f, y - R * 0.62f, R * 0.06f, p.fill(colour(C::Black)));
      p.rect(-R * 0.72f, y - R * 0.9f, R * 0.72f, y - R * 0.7f, 0, Paint::flat(accent, 0));
      break;
    case T::Bowler:
      dome(p, y, R, 0.86f, 0.8f, -0.55f, colour(C::Charcoal));
      p.ellipse(0, y - R * 0.55f, R * 1.18f, R * 0.15f, p.fill(colour(C::Charcoal)));
      break;
    case T::Safari:
      dome(p, y, R, 0.96f, 0.72f, -0.5f, colour(C::Khaki));
      p.rect(-R * 0.96f, y - R * 0.72f, R * 0.96f, y - R * 0.56f, 0, Paint::flat(colour(C::Chestnut), 0));
      p.ellipse(0, y - R * 0.5f, R * 1.42f, R * 0.2f, p.fill(colour(C::Khaki)));
      break;
    case T::Beret:
      p.ellipse(-R * 0.15f, y - R * 0.78f, R * 1.1f, R * 0.38f, p.fill(accent));
      p.line(-R * 0.1f, y - R * 1.14f, -R * 0.02f, y - R * 1.28f, R * 0.08f, shade(accent, 0.6f));
      break;
    case T::Fedora:
      p.poly({{-R * 0.8f, y - R * 0.6f},
              {-R * 0.7f, y - R * 1.35f},
              {0, y - R * 1.2f},
              {R * 0.7f, y - R * 1.35f},
              {R * 0.8f, y - R * 0.6f}},
             p.fill(colour(C::Grey)));
      p.rect(-R * 0.8f, y - R * 0.82f, R * 0.8f, y - R * 0.64f, 0, Paint::flat(colour(C::Black), 0));
      p.ellipse(0, y - R * 0.6f, R * 1.32f, R * 0.18f, p.fill(colour(C::Grey)));
      break;
    case T::Bandana:
      // Uses the hair's own outline at a radius 2 percent larger, so the cloth covers a cap of
      // hair drawn with the plain R. The triangle at the right is the loose end of the knot.
      p.poly(cap(y, R * 1.02f, 180, 360, -0.35f, -0.35f), p.fill(accent));
      for (float x : {-0.5f, 0.f, 0.5f})
        p.circle(x * R, y - R * 0.7f, R * 0.07f, Paint::flat(colour(C::White), 0));
      p.poly({{R * 0.9f, y - R * 0.45f}, {R * 1.35f, y - R * 0.1f}, {R * 1.1f, y + R * 0.05f}},
             p.fill(accent));
      break;
    case T::Hairband: {
      // Drawn as ten short thick lines, because a polygon of the same points would be filled down
      // to its chord and hide the hair.
      const std::vector<Pt> band = arc(0, y, R * 1.02f, R * 1.02f, 200, 340, 10);
      for (size_t i = 1; i < band.size(); ++i)
        p.line(band[i - 1].x, band[i - 1].y, band[i].x, band[i].y, R * 0.16f, accent);
      break;
    }
    case T::Goggles:
      p.rect(-R * 1.02f, y - R * 0.6f, R * 1.02f, y - R * 0.46f, 0, Paint::flat(colour(C::Charcoal), 0));
      for (float side : {-1.f, 1.f}) {
        p.circle(side * R * 0.38f, y - R * 0.55f, R * 0.26f, p.fill(colour(C::Grey)));
        p.circle(side * R * 0.38f, y - R * 0.55f, R * 0.17f, Paint::flat(colour(C::Sky), 0));
      }
      break;
    case T::Tiara:
      p.poly({{-R * 0.6f, y - R * 0.82f},
              {-R * 0.45f, y - R * 1.2f},
              {-R * 0.2f, y - R * 0.95f},
              {0, y - R * 1.35f},
              {R * 0.2f, y - R * 0.95f},
              {R * 0.45f, y - R * 1.2f},
              {R * 0.6f, y - R * 0.82f}},
             p.fill(colour(C::Gold)));
      p.circle(0, y - R * 1.0f, R * 0.1f, p.fill(accent));
      break;
    case T::LadyHat:
      // The brim lies under the crown here, and both are in the accent. The flower goes on last,
      // at the right where they meet.
      p.ellipse(0, y - R * 0.62f, R * 1.45f, R * 0.22f, p.fill(accent));
      dome(p, y, R, 0.8f, 0.7f, -0.62f, accent);
      p.circle(R * 0.55f, y - R * 0.95f, R * 0.22f, p.fill(colour(C::White)));
      p.circle(R * 0.55f, y - R * 0.95f, R * 0.09f, Paint::flat(colour(C::Gold), 0));
      break;
    case T::Horns:
    case T::OneHorn:
    case T::RamHorns: {
      const Rgba horn = l.hat == T::RamHorns  ? colour(C::Camel)
                        : l.hat == T::OneHorn ? colour(C::Gold)
                                              : colour(C::Cream);
      if (l.hat == T::OneHorn) {
        p.poly({{-R * 0.18f, y - R * 0.9f}, {R * 0.18f, y - R * 0.9f}, {0, y - R * 1.65f}}, p.fill(horn));
      } else if (l.hat == T::Horns) {
        for (float side : {-1.f, 1.f})
          p.poly({{side * R * 0.42f, y - R * 0.78f},
                  {side * R * 0.78f, y - R * 0.58f},
                  {side * R * 0.95f, y - R * 1.55f}},
                 p.fill(horn));
      } else {
        for (float side : {-1.f, 1.f}) {
          // A curled horn seen from the side is a thick ring with a darker disc in its middle.
          p.ring(side * R * 0.98f, y - R * 0.5f, R * 0.3f, R * 0.2f, horn);
          p.circle(side * R * 0.98f, y - R * 0.5f, R * 0.1f, p.fill(shade(horn, 0.8f)));
        }
      }
      break;
    }
    case T::Antennae:
    case T::Antenna: {
      // On a robot these are aerials, grey with a red ball. On other kinds the stalk grows out of
      // the skin and the ball takes the accent, which matches the trim of the clothes.
      const Rgba stalk = l.kind == K::Robot ? colour(C::Grey) : skinOf(l);
      const Rgba ball = l.kind == K::Robot ? colour(C::Red) : colour(l.accent);
      if (l.hat == T::Antenna) {
        p.limb(0, y - R * 0.85f, 0, y - R * 1.6f, R * 0.1f, stalk);
        p.circle(0, y - R * 1.7f, R * 0.16f, p.fill(ball));
      } else {
        for (float side : {-1.f, 1.f}) {
          p.limb(side * R * 0.3f, y - R * 0.85f, side * R * 0.6f, y - R * 1.55f, R * 0.09f, stalk);
          p.circle(side * R * 0.6f, y - R * 1.62f, R * 0.15f, p.fill(ball));
        }
      }
      break;
    }
    case T::None:
      break;
  }
}

// Runs after torso(), so the neck lies over the collar or neckline. Neck, ears and earrings come
// before the skull, which covers their inner parts, and the face goes on the skull. Hair and hat
// are the same code for the different kinds and come last.
void head(const Pen& p, const Look& l, const Body& b) {
  const float R = b.R, y = b.headY;
  const Rgba skin = skinOf(l);
  switch (l.kind) {
    case K::Robot:
      robotHead(p, l, b);
      break;
    case K::Alien:
      p.rect(-R * 0.2f, y + R * 0.8f, R * 0.2f, b.shoulderY + 8, 3, p.fill(skin));
      p.ellipse(0, y - R * 0.12f, R * 0.95f, R * 1.12f, p.fill(skin));
      alienFace(p, l, b);
      break;
    case K::Monster:
      p.circle(0, y, R, p.fill(skin));
      monsterFace(p, l, b);
      break;
    case K::Human:
    case K::Zombie:
      p.rect(-R * 0.28f, y + R * 0.6f, R * 0.28f, b.shoulderY + 10, 3, p.fill(skin));
      for (float side : {-1.f, 1.f}) p.circle(side * R * 0.96f, y + R * 0.06f, R * 0.2f, p.fill(skin));
      if (l.face & Earrings)
        for (float side : {-1.f, 1.f})
          p.circle(side * R * 0.98f, y + R * 0.3f, R * 0.09f, p.fill(colour(C::Gold)));
      p.circle(0, y, R, p.fill(skin));
      humanFace(p, l, b);
      break;
  }
  frontHair(p, l, b);
  hat(p, l, b);
}

// Draws the item in figure units round a hand at (hx, hy). figure() paints the hand afterwards, so
// the part near that point gets covered. Colours belong to the item, apart from the coffee cup's
// band and the drill, which take the accent; l is needed for that alone.
void heldItem(const Pen& p, Item it, float hx, float hy, const Look& l) {
  const Rgba accent = colour(l.accent);
  switch (it) {
    case I::Wrench:
      // A shaft and a disc. The dark slot laid over the disc turns it into an open jaw.
      p.limb(hx - 26, hy + 34, hx + 14, hy - 26, 11, colour(C::Silver));
      p.circle(hx + 18, hy - 32, 14, p.fill(colour(C::Silver)));
      p.rect(hx + 13, hy - 50, hx + 23, hy - 32, 2, p.fill(colour(C::Charcoal)));
      break;
    case I::OilCan:
      // The ring is the handle, just under the hand, and the can is drawn below it so that it
      // seems to hang. Briefcase and lantern are built the same way.
      p.ring(hx, hy + 4, 13, 5, colour(C::Charcoal));
      p.poly({{hx - 16, hy + 18}, {hx + 16, hy + 18}, {hx + 8, hy + 8}, {hx - 8, hy + 8}},
             p.fill(colour(C::Red)));
      p.limb(hx + 16, hy + 30, hx + 42, hy + 8, 6, colour(C::Gold));
      p.rect(hx - 24, hy + 16, hx + 24, hy + 66, 6, p.fill(colour(C::Red)));
      p.circle(hx, hy + 42, 9, p.fill(colour(C::Black)));
      break;
    case I::Clipboard:
      p.rect(hx - 34, hy - 46, hx + 24, hy + 28, 5, p.fill(colour(C::Camel)));
      p.rect(hx - 28, hy - 36, hx + 18, hy + 22, 2, p.fill(colour(C::White)));
      p.rect(hx - 16, hy - 52, hx + 6, hy - 40, 3, p.fill(colour(C::Silver)));
      for (int i = 0; i < 4; ++i)
        p.line(hx - 22, hy - 24 + float(i) * 11, hx + 12, hy - 24 + float(i) * 11, 2.5f, colour(C::Grey));
      p.line(hx - 22, hy + 10, hx - 16, hy + 16, 3, colour(C::Green));
      p.line(hx - 16, hy + 16, hx - 4, hy + 2, 3, colour(C::Green));
      break;
    case I::Briefcase:
      p.ring(hx, hy + 8, 12, 5, colour(C::Black));
      p.rect(hx - 38, hy + 16, hx + 38, hy + 66, 7, p.fill(colour(C::Chestnut)));
      p.line(hx - 36, hy + 30, hx + 36, hy + 30, 2.5f, shade(colour(C::Chestnut), 0.6f));
      p.rect(hx - 6, hy + 26, hx + 6, hy + 36, 2, p.fill(colour(C::Gold)));
      break;
    case I::MoneyBag:
      p.ellipse(hx, hy + 48, 34, 32, p.fill(rgb(206, 176, 116)));
      p.poly({{hx - 12, hy + 18}, {hx + 12, hy + 18}, {hx + 20, hy - 2}, {hx - 20, hy - 2}},
             p.fill(rgb(206, 176, 116)));
      p.rect(hx - 14, hy + 12, hx + 14, hy + 20, 2, p.fill(colour(C::Crimson)));
      p.circle(hx, hy + 50, 15, p.fill(colour(C::Gold)));
      p.line(hx, hy + 38, hx, hy + 62, 3, shade(colour(C::Gold), 0.5f));
      break;
    case I::Banknotes:
      // Three notes fanned out at -28, 0 and 28 degrees. The angle also moves them sideways by
      // half its number, so the outer ones are 14 units off the middle.
      for (float a : {-28.f, 0.f, 28.f}) {
        p.poly(turned(hx + a * 0.5f, hy - 28, 30, 58, a), p.fill(colour(C::Green)));
        p.circle(hx + a * 0.5f + a * 0.25f, hy - 28, 7, Paint::flat(shade(colour(C::Green), 1.4f), 0));
      }
      break;
    case I::Coffee:
      p.ring(hx + 20, hy - 14, 9, 5, colour(C::White));
      p.rect(hx - 18, hy - 32, hx + 16, hy + 8, 5, p.fill(colour(C::White)));
      p.rect(hx - 18, hy - 20, hx + 16, hy - 10, 0, Paint::flat(accent, 0));
      for (float x : {-8.f, 6.f}) p.line(hx + x, hy - 40, hx + x + 4, hy - 58, 3, rgb(200, 200, 200, 0.8f));
      break;
    case I::Phone:
      p.poly(turned(hx + 4, hy - 24, 28, 50, -12), p.fill(colour(C::Black)));
      p.poly(turned(hx + 4, hy - 24, 20, 38, -12), Paint::flat(colour(C::Sky), 0));
      break;
    case I::Cigar:
      p.limb(hx - 10, hy - 6, hx + 34, hy - 22, 9, colour(C::Chestnut));
      p.circle(hx + 36, hy - 23, 5, Paint::flat(colour(C::Orange), 0));
      for (int i = 0; i < 3; ++i)
        p.circle(hx + 40 + float(i) * 4, hy - 36 - float(i) * 12, 5 + float(i) * 2,
                 Paint::flat(rgb(210, 210, 210, 0.6f), 0));
      break;
    case I::Cane:
      // The foot of the cane is at the fixed y of -6, not at a distance from the hand, so it
      // reaches the ground under a Short figure as under a Tall one. This relies on the feet being
      // at y 0.
      p.limb(hx + 2, hy, hx + 8, -6, 7, colour(C::Black));
      p.circle(hx, hy - 6, 9, p.fill(colour(C::Gold)));
      break;
    case I::Blueprint:
      p.poly(turned(hx - 4, hy - 18, 22, 86, 35), p.fill(colour(C::Blue)));
      p.line(hx - 20, hy + 2, hx + 8, hy - 38, 2, colour(C::White));
      break;
    case I::Laptop:
      p.poly({{hx - 38, hy - 2}, {hx - 32, hy - 58}, {hx + 30, hy - 58}, {hx + 34, hy - 2}},
             p.fill(colour(C::Charcoal)));
      p.poly({{hx - 31, hy - 8}, {hx - 27, hy - 52}, {hx + 25, hy - 52}, {hx + 28, hy - 8}},
             Paint::flat(colour(C::Sky), 0));
      p.rect(hx - 44, hy - 4, hx + 40, hy + 6, 3, p.fill(colour(C::Silver)));
      break;
    case I::Calculator:
      p.rect(hx - 26, hy - 46, hx + 22, hy + 20, 5, p.fill(colour(C::Charcoal)));
      p.rect(hx - 20, hy - 40, hx + 16, hy - 26, 2, Paint::flat(rgb(180, 220, 150), 0));
      // Nine keys in rows of three, 13 units apart; the last one, with k and r both 2, is orange.
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
          p.rect(hx - 20 + float(k) * 13, hy - 20 + float(r) * 13, hx - 12 + float(k) * 13,
                 hy - 13 + float(r) * 13, 1,
                 Paint::flat(k == 2 && r == 2 ? colour(C::Orange) : colour(C::Silver), 0));
      break;
    case I::Map:
      p.rect(hx - 44, hy - 44, hx + 36, hy + 18, 3, p.fill(colour(C::Cream)));
      for (float x : {-18.f, 8.f}) p.line(hx + x, hy - 42, hx + x, hy + 16, 2, shade(colour(C::Cream), 0.8f));
      p.circle(hx - 28, hy - 24, 9, Paint::flat(rgb(150, 200, 120), 0));
      // Four dashes that slope down and up in turn, which gives a winding trail. It leads towards
      // the red cross at the upper right.
      for (int i = 0; i < 4; ++i)
        p.line(hx - 26 + float(i) * 12, hy - 10 + float(i % 2) * 8, hx - 20 + float(i) * 12,
               hy - 4 - float(i % 2) * 4, 3, colour(C::Red));
      p.line(hx + 20, hy - 30, hx + 30, hy - 20, 4, colour(C::Red));
      p.line(hx + 30, hy - 30, hx + 20, hy - 20, 4, colour(C::Red));
      break;
    case I::Pick:
      p.limb(hx - 6, hy + 34, hx + 8, hy - 46, 8, colour(C::Camel));
      p.poly(
          {{hx - 24, hy - 48}, {hx + 30, hy - 56}, {hx + 40, hy - 48}, {hx + 8, hy - 40}, {hx - 24, hy - 40}},
          p.fill(colour(C::Silver)));
      break;
    case I::Magnifier:
      p.limb(hx - 2, hy + 16, hx + 12, hy - 16, 9, colour(C::Black));
      // The lens is partly transparent, so the clothes show through it. The rim's 5 is in figure
      // units and multiplied by p.s, because a Paint's stroke reaches the canvas unscaled.
      p.circle(hx + 24, hy - 40, 22, Paint::flat(rgb(190, 230, 250, 0.6f), 5 * p.s, colour(C::Gold)));
      break;
    case I::Flask:
      p.rect(hx - 7, hy - 54, hx + 7, hy - 28, 2, p.fill(rgb(230, 240, 245)));
      // The glass body; the green trapezoid after it lies inside its sloping sides as the liquid,
      // without an outline of its own.
      p.poly({{hx - 8, hy - 32}, {hx + 8, hy - 32}, {hx + 28, hy + 12}, {hx - 28, hy + 12}},
             p.fill(rgb(230, 240, 245)));
      p.poly({{hx - 17, hy - 8}, {hx + 17, hy - 8}, {hx + 25, hy + 9}, {hx - 25, hy + 9}},
             Paint::flat(colour(C::Lime), 0));
      p.circle(hx - 4, hy - 18, 4, Paint::flat(colour(C::Lime), 0));
      p.circle(hx + 3, hy - 40, 3, Paint::flat(colour(C::Lime), 0));
      break;
    case I::TestTube:
      p.poly(turned(hx + 4, hy - 26, 18, 66, 14), p.fill(rgb(230, 240, 245)));
      p.poly(turned(hx - 1, hy - 6, 14, 26, 14), Paint::flat(colour(C::Pink), 0));
      break;
    case I::Binoculars:
      for (float side : {-1.f, 1.f}) {
        p.rect(hx + side * 16 - 13, hy - 34, hx + side * 16 + 13, hy + 8, 5, p.fill(colour(C::Black)));
        p.circle(hx + side * 16, hy - 34, 11, p.fill(colour(C::Sky)));
      }
      p.rect(hx - 5, hy - 26, hx + 5, hy - 10, 1, p.fill(colour(C::Charcoal)));
      break;
    case I::LifeRing:
      p.ring(hx, hy + 40, 30, 16, colour(C::Red));
      // White bands on the four diagonals. The ring, with radius 30 and width 16, covers the radii
      // 22 to 38, and the bands run from one to the other.
      for (float a : {45.f, 135.f, 225.f, 315.f}) {
        const float r = a * kPi / 180;
        p.line(hx + std::cos(r) * 22, hy + 40 + std::sin(r) * 22, hx + std::cos(r) * 38,
               hy + 40 + std::sin(r) * 38, 10, colour(C::White));
      }
      break;
    case I::Nozzle:
      // The hose goes first, in two pieces that fall from the grip, and the yellow grip and the
      // spout lie over its upper end.
      p.limb(hx - 12, hy + 4, hx - 30, hy + 30, 9, colour(C::Black));
      p.limb(hx - 30, hy + 30, hx - 34, hy + 80, 9, colour(C::Black));
      p.limb(hx - 10, hy + 2, hx + 16, hy - 10, 15, colour(C::Yellow));
      p.limb(hx + 14, hy - 12, hx + 44, hy - 4, 8, colour(C::Silver));
      break;
    case I::Barrel:
      p.rect(hx - 30, hy + 4, hx + 30, hy + 76, 8, p.fill(colour(C::Blue)));
      for (float y : {hy + 22, hy + 58}) p.line(hx - 30, y, hx + 30, y, 5, colour(C::Navy));
      p.ellipse(hx, hy + 6, 30, 6, p.fill(shade(colour(C::Blue), 1.3f)));
      p.circle(hx, hy + 40, 9, Paint::flat(colour(C::Yellow), 0));
      break;
    case I::Drill:
      p.rect(hx - 36, hy - 38, hx + 16, hy - 12, 8, p.fill(accent));
      p.rect(hx - 16, hy - 16, hx, hy + 20, 3, p.fill(shade(accent, 0.7f)));
      p.rect(hx - 20, hy + 16, hx + 4, hy + 28, 2, p.fill(colour(C::Black)));
      p.limb(hx + 16, hy - 25, hx + 46, hy - 25, 5, colour(C::Silver));
      break;
    case I::Megaphone:
      p.poly({{hx - 4, hy - 34}, {hx + 42, hy - 56}, {hx + 42, hy + 4}, {hx - 4, hy - 18}},
             p.fill(colour(C::White)));
      p.rect(hx + 34, hy - 56, hx + 44, hy + 4, 3, p.fill(colour(C::Red)));
      p.rect(hx - 14, hy - 34, hx - 2, hy - 18, 2, p.fill(colour(C::Red)));
      break;
    case I::Gift:
      p.rect(hx - 30, hy - 44, hx + 30, hy + 12, 4, p.fill(colour(C::Pink)));
      p.rect(hx - 6, hy - 44, hx + 6, hy + 12, 0, Paint::flat(colour(C::Gold), 0));
      p.rect(hx - 30, hy - 22, hx + 30, hy - 12, 0, Paint::flat(colour(C::Gold), 0));
      for (float side : {-1.f, 1.f}) p.ellipse(hx + side * 12, hy - 52, 12, 8, p.fill(colour(C::Gold)));
      break;
    case I::Wheel:
      p.limb(hx, hy + 6, hx, hy - 24, 6, colour(C::Chestnut));
      // Eight wedges of 45 degrees, red and yellow in turn, each a fan from the hub to five points
      // on the rim. They have no outline; the gold ring drawn next covers their outer edges.
      for (int i = 0; i < 8; ++i) {
        std::vector<Pt> wedge{{hx, hy - 34}};
        for (const Pt& q : arc(hx, hy - 34, 30, 30, float(i) * 45, float(i + 1) * 45, 4)) wedge.push_back(q);
        p.poly(wedge, Paint::flat(i % 2 ? colour(C::Yellow) : colour(C::Red), 0));
      }
      p.ring(hx, hy - 34, 30, 4, colour(C::Gold));
      p.circle(hx, hy - 34, 5, p.fill(colour(C::White)));
      p.poly({{hx - 6, hy - 72}, {hx + 6, hy - 72}, {hx, hy - 60}}, p.fill(colour(C::White)));
      break;
    case I::Tablet:
      p.rect(hx - 34, hy - 52, hx + 30, hy + 8, 6, p.fill(colour(C::Black)));
      p.rect(hx - 28, hy - 46, hx + 24, hy + 2, 2, Paint::flat(colour(C::Sky), 0));
      p.poly({{hx - 10, hy - 34}, {hx + 12, hy - 22}, {hx - 10, hy - 10}}, Paint::flat(colour(C::Red), 0));
      break;
    case I::Stopwatch:
      p.rect(hx - 6, hy - 64, hx + 6, hy - 52, 2, p.fill(colour(C::Silver)));
      // Like the magnifier's rim, the case is a stroke of 5 figure units, scaled by hand. The two
      // hands of the watch start from the centre and are drawn on the face afterwards.
      p.circle(hx, hy - 28, 26, Paint::flat(colour(C::White), 5 * p.s, colour(C::Silver)));
      p.line(hx, hy - 28, hx, hy - 46, 3, colour(C::Black));
      p.line(hx, hy - 28, hx + 12, hy - 22, 3, colour(C::Red));
      break;
    case I::PriceTag:
      p.poly({{hx - 18, hy - 40},
              {hx + 28, hy - 40},
              {hx + 28, hy + 10},
              {hx - 18, hy + 10},
              {hx - 36, hy - 15}},
             p.fill(colour(C::Yellow)));
      p.circle(hx - 20, hy - 15, 5, p.fill(colour(C::White)));
      p.circle(hx - 2, hy - 26, 5, Paint::flat(colour(C::Red), 0));
      p.circle(hx + 16, hy - 2, 5, Paint::flat(colour(C::Red), 0));
      p.line(hx + 16, hy - 30, hx - 2, hy + 2, 3.5f, colour(C::Red));
      break;
    case I::Trophy:
      p.rect(hx - 20, hy + 2, hx + 20, hy + 14, 2, p.fill(colour(C::Chestnut)));
      p.rect(hx - 5, hy - 22, hx + 5, hy + 4, 1, p.fill(colour(C::Gold)));
      for (float side : {-1.f, 1.f}) p.ring(hx + side * 24, hy - 46, 9, 4, colour(C::Gold));
      p.poly(arc(hx, hy - 56, 26, 34, 0, 180, 12), p.fill(colour(C::Gold)));
      break;
    case I::Gear: {
      std::vector<Pt> g;
      // 32 points round the circle, two at radius 32 and two at 25 in turn, which makes eight
      // teeth with gaps between them.
      for (int i = 0; i < 32; ++i) {
        const float a = float(i) / 32 * 2 * kPi, r = i % 4 < 2 ? 32.f : 25.f;
        g.push_back({hx + std::cos(a) * r, hy - 28 + std::sin(a) * r});
      }
      p.poly(g, p.fill(colour(C::Silver)));
      p.circle(hx, hy - 28, 10, p.fill(colour(C::Charcoal)));
      break;
    }
    case I::RayGun:
      p.rect(hx - 6, hy - 16, hx + 8, hy + 14, 3, p.fill(colour(C::Charcoal)));
      p.ellipse(hx + 14, hy - 22, 26, 12, p.fill(colour(C::Silver)));
      for (float x : {4.f, 14.f, 24.f}) p.line(hx + x, hy - 32, hx + x, hy - 12, 3, colour(C::Lime));
      p.poly({{hx + 36, hy - 28}, {hx + 50, hy - 34}, {hx + 50, hy - 10}, {hx + 36, hy - 16}},
             p.fill(colour(C::Silver)));
      p.circle(hx + 54, hy - 22, 6, Paint::flat(colour(C::Lime), 0));
      break;
    case I::Bone:
      p.limb(hx - 28, hy - 8, hx + 28, hy - 34, 12, colour(C::Cream));
      // The two pairs are the end points of the shaft above, so the knobs have to move with it.
      // Each end gets two, one over and one under the end point.
      for (const auto& [x, y] : {std::pair{-28.f, -8.f}, {28.f, -34.f}})
        for (float d : {-7.f, 7.f}) p.circle(hx + x + d * 0.4f, hy + y + d, 9, p.fill(colour(C::Cream)));
      break;
    case I::Club:
      p.limb(hx - 4, hy + 22, hx + 14, hy - 40, 12, colour(C::Chestnut));
      p.circle(hx + 18, hy - 54, 19, p.fill(colour(C::Chestnut)));
      p.circle(hx + 12, hy - 58, 4, Paint::flat(shade(colour(C::Chestnut), 0.6f), 0));
      break;
    case I::Shovel:
      // As with the cane, the lower part uses fixed heights above the ground: the shaft ends at
      // -40 and the blade at -2, so a longer arm or leg stretches the shaft and leaves the blade
      // where it stands.
      p.limb(hx, hy - 12, hx + 4, -40, 7, colour(C::Camel));
      p.rect(hx - 12, hy - 16, hx + 12, hy - 8, 2, p.fill(colour(C::Black)));
      p.poly({{hx - 14, -44}, {hx + 22, -44}, {hx + 20, -14}, {hx + 4, -2}, {hx - 12, -14}},
             p.fill(colour(C::Silver)));
      break;
    case I::Lantern:
      p.ring(hx, hy + 6, 10, 4, colour(C::Black));
      // The glow is a translucent disc behind the lamp, so it comes before the glass and the bars.
      p.ellipse(hx, hy + 38, 30, 30, Paint::flat(rgb(255, 230, 120, 0.35f), 0));
      p.rect(hx - 18, hy + 16, hx + 18, hy + 58, 4, p.fill(colour(C::Yellow)));
      for (float x : {-18.f, 0.f, 18.f}) p.line(hx + x, hy + 16, hx + x, hy + 58, 3, colour(C::Black));
      p.rect(hx - 22, hy + 10, hx + 22, hy + 18, 2, p.fill(colour(C::Black)));
      p.rect(hx - 22, hy + 56, hx + 22, hy + 64, 2, p.fill(colour(C::Black)));
      break;
    case I::Book:
      p.rect(hx - 34, hy - 42, hx + 28, hy + 12, 3, p.fill(colour(C::Crimson)));
      p.rect(hx + 22, hy - 38, hx + 28, hy + 8, 0, Paint::flat(colour(C::White), 0));
      p.rect(hx - 24, hy - 30, hx + 12, hy - 24, 0, Paint::flat(colour(C::Gold), 0));
      break;
    case I::Teacup:
      p.ellipse(hx, hy - 4, 30, 7, p.fill(colour(C::White)));
      p.ring(hx + 22, hy - 22, 8, 4, colour(C::White));
      p.poly({{hx - 20, hy - 34}, {hx + 20, hy - 34}, {hx + 14, hy - 8}, {hx - 14, hy - 8}},
             p.fill(colour(C::White)));
      p.rect(hx - 18, hy - 28, hx + 18, hy - 22, 0, Paint::flat(colour(C::Pink), 0));
      break;
    case I::Derrick:
      p.rect(hx - 28, hy + 2, hx + 28, hy + 12, 2, p.fill(colour(C::Chestnut)));
      p.limb(hx - 22, hy + 2, hx, hy - 66, 4, colour(C::Charcoal));
      p.limb(hx + 22, hy + 2, hx, hy - 66, 4, colour(C::Charcoal));
      // Cross-bars at 0.3 and 0.6 of the tower's height. Its legs close from 22 to 0 over 68
      // units, so the half width at t is 22 * (1 - t): 15.4 and 8.8. The bars then end on the
      // legs.
      for (float t : {0.3f, 0.6f})
        p.line(hx - 22 * (1 - t), hy + 2 - 68 * t, hx + 22 * (1 - t), hy + 2 - 68 * t, 3,
               colour(C::Charcoal));
      p.circle(hx, hy - 70, 6, p.fill(colour(C::Black)));
      break;
    case I::Ship:
      p.rect(hx - 4, hy - 54, hx + 8, hy - 38, 2, p.fill(colour(C::Red)));
      p.rect(hx - 26, hy - 40, hx + 14, hy - 22, 2, p.fill(colour(C::White)));
      p.poly({{hx - 44, hy - 22}, {hx + 44, hy - 22}, {hx + 32, hy + 2}, {hx - 36, hy + 2}},
             p.fill(colour(C::Crimson)));
      p.line(hx - 40, hy - 14, hx + 40, hy - 14, 3, colour(C::Black));
      break;
    case I::Rock:
      p.poly({{hx - 30, hy - 6},
              {hx - 22, hy - 40},
              {hx + 4, hy - 50},
              {hx + 30, hy - 32},
              {hx + 26, hy + 2},
              {hx - 6, hy + 8}},
             p.fill(colour(C::Grey)));
      p.poly({{hx - 6, hy - 30}, {hx + 4, hy - 42}, {hx + 10, hy - 26}}, Paint::flat(colour(C::Sky), 0));
      p.poly({{hx + 8, hy - 14}, {hx + 18, hy - 22}, {hx + 16, hy - 6}}, Paint::flat(colour(C::Gold), 0));
      break;
    case I::OilDrop:
      p.poly({{hx, hy - 74}, {hx - 20, hy - 34}, {hx + 20, hy - 34}}, p.fill(colour(C::Black)));
      p.circle(hx, hy - 28, 24, p.fill(colour(C::Black)));
      p.ellipse(hx - 8, hy - 34, 5, 9, Paint::flat(rgb(255, 255, 255, 0.7f), 0));
      break;
    case I::Rocket:
      // The flame and the fins go first, so that the white hull covers their inner edges. The red
      // nose and the window lie on the hull.
      p.poly({{hx - 10, hy + 14}, {hx + 10, hy + 14}, {hx, hy + 38}}, Paint::flat(colour(C::Orange), 0));
      for (float side : {-1.f, 1.f})
        p.poly({{hx + side * 12, hy - 10}, {hx + side * 26, hy + 14}, {hx + side * 10, hy + 12}},
               p.fill(colour(C::Red)));
      p.ellipse(hx, hy - 26, 15, 42, p.fill(colour(C::White)));
      p.poly(arc(hx, hy - 48, 14, 24, 180, 360, 10), p.fill(colour(C::Red)));
      p.circle(hx, hy - 28, 7, p.fill(colour(C::Sky)));
      break;
    // Nothing in the hand. With these two named and no default, a compiler's enum check can point
    // out an Item that has no drawing.
    case I::None:
    case I::Wave:
      break;
  }
}

// Paints a whole character in one fixed order: hair behind the head, legs, arms behind the body,
// torso, head, then the forearm, the item and the hand in front. Moving a call changes what hides
// what. Size and place come from the Pen, and nothing is kept from one call to the next.
void figure(const Pen& p, const Look& l) {
  const Body b = bodyOf(l);
  const Rgba sleeve = sleeveOf(l);
  const Grip grip = gripOf(l.holds);
  // A zombie with empty hands stretches both arms forward. A zombie that holds or waves something
  // is posed like the others.
  const bool reach = l.kind == K::Zombie && grip == Grip::Free;
  // Robots have thinner arms in a tone of their metal, whatever sleeveOf says. Hands are still
  // sized by the full b.limb.
  const float arm = l.kind == K::Robot ? b.limb * 0.8f : b.limb;
  const Rgba armColour = l.kind == K::Robot ? shade(skinOf(l), 0.9f) : sleeve;
  const Pt ls = shoulderOf(b, -1), rs = shoulderOf(b, 1);
  // The joints of the bent and of the raised right arm; a reaching zombie's left arm uses the
  // first pair with x negated. For an Average figure the bent elbow is at (68, -212) and the hand
  // at (18, -228), so the forearm crosses the chest. The raised hand is at (78, -362), a little
  // higher than the head's centre.
  const Pt chestElbow{b.sw + 8, b.shoulderY + 78}, chestHand{b.sw * 0.3f, b.shoulderY + 62};
  const Pt upElbow{b.sw + 24, b.shoulderY - 6}, upHand{b.sw + 18, b.shoulderY - 72};
  backHair(p, l, b);
  legs(p, l, b);
  // Arms behind the body: the left one whole, the right one's upper part.
  if (reach) {
    p.limb(ls.x, ls.y, -chestElbow.x, chestElbow.y, arm, armColour);
  } else {
    const Pt lh = hangingHand(b, -1);
    p.limb(ls.x, ls.y, lh.x, lh.y, arm, armColour);
    handAt(p, l, lh.x, lh.y, b.limb);
  }
  // Starts as the hanging hand, which is right for Hang and for Free. The other poses replace it,
  // and the item and the hand are drawn at whatever it holds in the end.
  Pt hand = hangingHand(b, 1);
  // Half of the arm: the upper part goes behind the torso now, and the forearm waits until the
  // head is done, so that it lies across the chest.
  if (grip == Grip::Chest || reach) {
    p.limb(rs.x, rs.y, chestElbow.x, chestElbow.y, arm, armColour);
    hand = chestHand;
  } else if (grip == Grip::Up) {
    // The raised arm is finished at this point. It lies outside the body, so neither half has to
    // wait for the torso.
    p.limb(rs.x, rs.y, upElbow.x, upElbow.y, arm, armColour);
    p.limb(upElbow.x, upElbow.y, upHand.x, upHand.y, arm, armColour);
    hand = upHand;
  } else {
    p.limb(rs.x, rs.y, hand.x, hand.y, arm, armColour);
  }
  torso(p, l, b);
  head(p, l, b);
  if (reach) {
    // The zombie's left forearm, mirrored from the right one. Its hand can follow at once, as the
    // left hand holds nothing.
    p.limb(-chestElbow.x, chestElbow.y, -chestHand.x, chestHand.y, arm, armColour);
    handAt(p, l, -chestHand.x, chestHand.y, b.limb);
  }
  if (grip == Grip::Chest || reach) p.limb(chestElbow.x, chestElbow.y, hand.x, hand.y, arm, armColour);
  heldItem(p, l.holds, hand.x, hand.y, l);
  handAt(p, l, hand.x, hand.y, b.limb);
}

// Half the figure's width and its height over its feet, in its own units.
std::pair<float, float> extentOf(const Look& l) {
  // The room portrait() and standing() plan for. The width is an allowance, not a measurement: 48
  // units past the shoulder for the arm and its load, and 6 more for the gown's hem. An Average
  // figure with flat hair and no hat gets a half width of 108 and a height of 345.52 + 56 * 1.2 =
  // 412.72.
  const Body b = bodyOf(l);
  const float half = b.sw + 48 + (l.clothes == W::Gown ? 6.f : 0.f);
  return {half, -b.headY + b.R * (1 + riseOf(l))};
}

// The cards' colours: one per platform kind, and the investors' own.
Rgba cardColour(int kind) {
  // In the order of the rows of kManagers, counted from 0. A number outside 0 to 13, such as the
  // -1 that stands for investors, gets the colour after the table.
  static const Rgba kinds[14] = {
      rgb(232, 204, 150), rgb(150, 204, 236), rgb(190, 200, 216), rgb(242, 190, 150), rgb(204, 192, 236),
      rgb(246, 182, 172), rgb(246, 226, 150), rgb(190, 222, 160), rgb(186, 186, 206), rgb(170, 230, 236),
      rgb(214, 172, 236), rgb(172, 196, 162), rgb(140, 172, 222), rgb(200, 210, 222)};
  return kind >= 0 && kind < 14 ? kinds[kind] : rgb(232, 214, 160);
}

// x0 and x1 are canvas pixels, so a card can be narrower than its picture, while its height comes
// from the canvas. The darker band at the foot is the floor the figure stands on; it is inset so
// that it does not paint over the card's outline.
void card(Canvas& c, float x0, float x1, const Rgba& k) {
  const float H = float(c.height());
  c.rect(x0, 2, x1, H - 2, (x1 - x0) * 0.08f,
         Paint::gradient(shade(k, 1.25f), shade(k, 0.88f), 3, shade(k, 0.5f)));
  c.rect(x0 + 3, H * 0.86f, x1 - 3, H - 5, (x1 - x0) * 0.06f, Paint::flat(shade(k, 0.78f), 0));
}

// Puts a figure on a card with its feet at feetX, which may be off the middle. The card is centred
// on the feet and as wide as the nearer side allows: feetX 160 on a canvas 200 wide gives half =
// 40 - 3 = 37.
void portrait(Canvas& c, const Look& l, int kind, float feetX) {
  const float W = float(c.width()), H = float(c.height());
  const float half = std::min(feetX, W - feetX) - 3;
  card(c, feetX - half, feetX + half, cardColour(kind));
  const auto [figureHalf, figureHeight] = extentOf(l);
  const float feetY = H - 24;
  // The tightest of three limits: no enlargement past 1, the card's width less 6 pixels at the
  // side, and the height less 10 above the figure. For the Average figure of 108 by 412.72 on a
  // canvas of 200 by 300, it is the smallest of 1, 91 / 108 and 266 / 412.72, so about 0.645.
  const float s = std::min({1.f, (half - 6) / figureHalf, (feetY - 10) / figureHeight});
  // The shadow on the floor. It comes before the figure, so that the shoes stand on it, and
  // shrinks with the figure.
  c.ellipse(feetX, feetY - 2, figureHalf * s * 0.7f, 10 * s, Paint::flat({0, 0, 0, 0.22f}));
  figure(Pen{c, feetX, feetY, s}, l);
}

// Head and shoulders in a disc. The whole figure is drawn at a scale where the head's radius is W
// / 3.4, and what falls outside the disc is then taken away. The rim comes after that step, so
// that it lies over the cut edge. The disc's radius is taken from the width.
void icon(Canvas& c, const Look& l, int kind) {
  const float W = float(c.width()), H = float(c.height());
  const Rgba k = cardColour(kind);
  c.circle(W / 2, H / 2, W / 2 - 1, Paint::gradient(shade(k, 1.2f), shade(k, 0.85f)));
  const Body b = bodyOf(l);
  const float s = W / (b.R * 3.4f);
  // Chooses the origin so that the point 0.15 R below the head's centre lands in the middle of the
  // picture: oy + (headY + 0.15 R) * s = H / 2. The head sits a little high and leaves room for
  // the shoulders.
  figure(Pen{c, W / 2, H * 0.5f - (b.headY + b.R * 0.15f) * s, s}, l);
  c.keepInsideCircle(W / 2, H / 2, W / 2 - 1);
  c.circle(W / 2, H / 2, W / 2 - 1.5f, Paint::flat({0, 0, 0, 0}, 2.5f, shade(k, 0.45f)));
}

// The statistics screen's worker: a roughneck with his clipboard, his head round the eyes the
// game puts on him and his boots on the picture's foot.
void statsWorker(Canvas& c, const Entry& e, const Entry& eyes) {
  int ex = 0, ey = 0;
  // The entry's extra text has to begin with the eyes' place. Without both numbers nothing is
  // drawn, since position and scale are worked out from them.
  if (std::sscanf(e.extra.c_str(), "eyes=%d,%d", &ex, &ey) != 2) return;
  // cx and cy are the centre of the eyes' picture on this canvas: its place, halved, plus half its
  // size. With ex = 100 and eyes 40 wide, cx is 50 + 20 = 70. cy is taken from H because the place
  // counts upwards and the canvas downwards.
  const float H = float(c.height());
  // Design units are two pixels; the eyes' place counts from the bottom left.
  const float cx = float(ex) / 2 + float(eyes.width) / 2, cy = H - float(ey) / 2 - float(eyes.height) / 2;
  // clang-format off
  const Look worker{K::Human, B::Tall, C::Light, H::Short, C::Chestnut, T::HardHat, OwnEyes, W::Overalls, C::Denim, C::Orange, I::Clipboard};
  // clang-format on
  const Body b = bodyOf(worker);
  // Solves for the scale that brings the figure's eye line onto cy while the feet stand at H - 4.
  // humanFace has the eyes at headY - 0.02 R, so the divisor is their height over the feet: 381.52
  // + 1.12 = 382.64 for this Tall worker. With H = 400 and cy = 100 that gives 296 / 382.64, about
  // 0.774.
  const float s = (H - 4 - cy) / (-b.headY + 0.02f * b.R);
  figure(Pen{c, cx, H - 4, s}, worker);
}

// A figure alone, as large as the picture holds it, its feet on the picture's foot.
void standing(Canvas& c, const Look& l) {
  const float W = float(c.width()), H = float(c.height());
  const auto [half, height] = extentOf(l);
  // Unlike portrait(), this has no limit of 1, so the figure also grows to fill a large picture.
  // With the feet at H - 2, a figure that uses the full height ends 1 pixel from the top.
  const float s = std::min((W / 2 - 1) / half, (H - 3) / height);
  figure(Pen{c, W / 2, H - 2, s}, l);
}

}  // namespace

// Tries the known names in turn, draws on the first match and returns true. On false the canvas
// has not been touched, so the caller can try something else. eyes may be null: it matters for the
// worker's picture alone, which then counts as no match.
bool drawCharacterPicture(const Entry& e, Canvas& c, const Entry* eyes) {
  // The town's bonus popups show the first manager of the kind they bring.
  static const char* const kNewcomers[] = {"town_popup_bonus_monsters.png", "town_popup_bonus_zombies.png",
                                           "town_popup_bonus_aliens.png", "town_popup_bonus_robot.png"};
  for (int i = 0; i < 4; ++i)
    if (e.name == kNewcomers[i]) {
      // Rows 10 to 13 of kManagers are the monsters, zombies, aliens and robots, in the same order
      // as kNewcomers. Row order, name order and the loop's 4 have to stay in step.
      standing(c, kManagers[10 + i][0]);
      return true;
    }
  if (e.name == "stats_worker.png" && eyes) {
    statsWorker(c, e, *eyes);
    return true;
  }
  int kind = 0, who = 0, number = 0;
  // Room for the seven characters that %7s may write and the terminator. Reading something after
  // the dot has a use: sscanf's count says nothing about literal text after the last conversion,
  // so a count that includes rest shows that the name matched up to the dot.
  char rest[8] = {};
  // 01_manager03_icon.png gives kind 1, who 3 and a count of 3, and so kManagers[0][2]. %2d also
  // accepts 0 and numbers up to 99, so the ranges are checked before the table is indexed.
  if (std::sscanf(e.name.c_str(), "%2d_manager%2d_icon.%7s", &kind, &who, rest) == 3 && kind >= 1 &&
      kind <= 14 && who >= 1 && who <= 9) {
    icon(c, kManagers[kind - 1][who - 1], kind - 1);
    return true;
  }
  // The two manager patterns do not catch each other's names: a name with _icon stops this one at
  // the dot with a count of 2, and a plain name stops the one above at _icon.
  if (std::sscanf(e.name.c_str(), "%2d_manager%2d.%7s", &kind, &who, rest) == 3 && kind >= 1 && kind <= 14 &&
      who >= 1 && who <= 9) {
    portrait(c, kManagers[kind - 1][who - 1], kind - 1, float(c.width()) / 2);
    return true;
  }
  // 57 is the length of kInvestors, so the limit has to grow with the table. Names count from 1
  // and the table from 0.
  if (std::sscanf(e.name.c_str(), "investor%3d.%7s", &number, rest) == 2 && number >= 1 && number <= 57) {
    // The middle of the picture. It stays so when the extra text has no feet value, because sscanf
    // leaves its target alone when the match fails.
    float feet = 0.5f;
    std::sscanf(e.extra.c_str(), "feet=%f", &feet);
    // The share of the width is held between 0.2 and 0.8, which keeps some width for the card on
    // the nearer side: 0.9 on a canvas 200 wide becomes 160 pixels, not 180. The kind of -1
    // selects the investors' card colour.
    portrait(c, kInvestors[number - 1], -1, std::clamp(feet, 0.2f, 0.8f) * float(c.width()));
    return true;
  }
  return false;
}

}  // namespace assetgen
