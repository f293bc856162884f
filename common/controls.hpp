// Names of the main window's timers; controls are named where they are used.
#pragma once

#include <array>
#include <string_view>

namespace velmora::timers {

inline constexpr std::string_view Tmrtick = "Tmrtick";
inline constexpr std::string_view tmrautospin = "tmrautospin";
inline constexpr std::string_view Timerrespin = "Timerrespin";
inline constexpr std::string_view Timerflash = "Timerflash";
inline constexpr std::string_view Timerscatter = "Timerscatter";
inline constexpr std::string_view timerballflash = "timerballflash";
inline constexpr std::string_view Timerwincounter = "Timerwincounter";
inline constexpr std::string_view tmrbell = "tmrbell";
inline constexpr std::string_view tmrdecidejackpot = "tmrdecidejackpot";
inline constexpr std::string_view tmrshowjackpot = "tmrshowjackpot";

} // namespace velmora::timers
