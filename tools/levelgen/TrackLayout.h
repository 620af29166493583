#pragma once

// Track geometry shared by the templates and the level scenes, in metres. The track runs
// along +z; a stage is a flat ground segment (top at y = 0) followed by its lane zone, the
// lanes side by side across x. Pieces are aligned to the far end of the zone, so every lane of
// a stage ends where the next stage's ground begins; a shorter lane starts with a runway.
namespace levelgen::layout {

inline constexpr double kTrackWidth = 22.0;  // ground x from −11 to 11
inline constexpr double kSideWallHeight = 2.5;
// Taller than the floor step a swept racer ignores (0.5), lower than the camera behind it.
inline constexpr double kStartWallHeight = 1.0;
inline constexpr double kLaneWidth = 4.0;
inline constexpr double kLanePitch = 5.0;  // lane plus the divider beside it
inline constexpr double kPieceLength = 4.0;
inline constexpr double kBarrierTop = 2.5;      // dividers and fills between lanes
inline constexpr double kBarrierBottom = -11.0;

// The lane's own volume reaches this far back over the ground, so a bot standing on its
// marker is already inside it; the marker sits inside the walkable ground's eroded edge.
inline constexpr double kLaneVolumeBack = 1.3;
inline constexpr double kBotMarkerBack = 0.8;
inline constexpr double kBotMoveMarkerBack = 3.5;
inline constexpr double kLaneVolumeBottom = -12.0;
inline constexpr double kLaneVolumeTop = 8.0;
// Racers are held this far inside a lane's side edges.
inline constexpr double kLaneSideMargin = 0.5;

// Heights racers are moved to on the pieces.
inline constexpr double kSwimHeight = -0.4;
inline constexpr double kFlyHeight = 1.5;
inline constexpr double kWaterFloor = -3.0;
inline constexpr double kWaterSinkHeight = -2.2;
inline constexpr double kPitFloor = -10.0;
inline constexpr double kPitFallHeight = -8.0;
inline constexpr double kHighWallHeight = 4.0;
// A high wall's top is detected from this far above the wall: higher than a racer at its
// largest (1.8 m tall at twice its size) standing on the ground.
inline constexpr double kHighWallTopClearance = 0.2;

// The exit volume near a lane's far end and its marker (the racer is moved onto the marker,
// still inside the lane's volume, and runs out of it).
inline constexpr double kExitVolumeFromEnd = 1.15;
inline constexpr double kExitVolumeDepth = 0.5;
inline constexpr double kExitMarkerFromEnd = 0.7;
// A high wall lane drops its climber this far beyond the lane's end, out of its volume.
inline constexpr double kHighWallLanding = 1.0;

// Ground segment: spawn line, icon grid, item band, lane entries.
inline constexpr double kSpawnLineFromStart = 3.0;
inline constexpr double kGridFromStart = 6.0;
inline constexpr double kBandGap = 2.5;
inline constexpr double kBandDepth = 6.0;
inline constexpr double kBandToLanes = 2.5;
inline constexpr double kSpawnHalfWidth = 6.0;
inline constexpr double kIconHeight = 0.8;

// Finish area after the last stage.
inline constexpr double kArenaLength = 40.0;
inline constexpr double kArenaWinDepth = 12.0;
inline constexpr double kArenaLoseDepth = 8.0;
inline constexpr double kArenaLoseHalfWidth = 6.0;
inline constexpr double kArenaBossDepth = 14.0;
inline constexpr double kArenaWallDepth = 22.0;
inline constexpr double kEndWallSectionSpacing = 2.0;
inline constexpr int kEndWallSections = 6;

}  // namespace levelgen::layout
