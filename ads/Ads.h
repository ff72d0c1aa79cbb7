#pragma once
// The ad-unit ids of an ad server's answer: a status, a message and the banner and
// interstitial unit ids.

#include <cstdint>
#include <string>

struct AdsID {
    std::string banner;
    std::string interstitial;
};

struct Ads {
    std::int32_t status = 0;
    std::string message;
    AdsID adm;
};
