#pragma once
#include <string>

// Pictures and a short video for the cross-promotion tiles, drawn here so the server needs no
// files of its own: a PNG picture and an MJPEG video in an AVI file, both ordinary formats any
// picture or video library reads.
class SampleMedia {
public:
    // A square PNG picture: a gradient in the hue of `index`, with a disc.
    static std::string Picture(int index, int size = 128);
    // A 2-second looping video (24 frames, 12 per second) of a disc going round.
    static std::string Video(int width = 160, int height = 96);
};
