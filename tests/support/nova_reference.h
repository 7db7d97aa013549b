#pragma once
// The Moon from the independent ephemeris the cross-checks measure against.
// Only the cross-check tests, which link it, include this.
#include <libnova/libnova.h>

#include <array>
#include <cmath>
#include <numbers>

namespace nuv::test {

inline constexpr double KmPerAu = 149597870.7;

// The geocentric place in the equator and equinox of date: the J2000 place precessed.
inline ln_equ_posn NovaMoonOfDate(double jde) {
  ln_equ_posn j2000{}, ofDate{};
  ln_get_lunar_equ_coords(jde, &j2000);
  ln_get_equ_prec2(&j2000, JD2000, jde, &ofDate);
  return ofDate;
}

struct NovaPointing {
  double azimuth;  // from north through east
  double elevation;
};

// Topocentric apparent place at the UT Julian date jd: the place of date, the
// observer's parallax added, then turned by apparent sidereal time. jde is the
// same instant in TT; each check chooses its own TT - UT.
inline NovaPointing NovaTopocentric(double latitude, double westLongitude, double jd, double jde) {
  ln_equ_posn ofDate = NovaMoonOfDate(jde);
  ln_lnlat_posn observer{-westLongitude, latitude};  // east positive there
  ln_equ_posn parallax{};
  ln_get_parallax(&ofDate, ln_get_lunar_earth_dist(jde) / KmPerAu, &observer, 0, jd, &parallax);
  ln_equ_posn topocentric{ofDate.ra + parallax.ra, ofDate.dec + parallax.dec};
  ln_hrz_posn horizontal{};
  ln_get_hrz_from_equ_sidereal_time(&topocentric, &observer, ln_get_apparent_sidereal_time(jd), &horizontal);
  return {std::fmod(horizontal.az + 180, 360), horizontal.alt};  // there azimuth counts from south
}

using Vector3 = std::array<double, 3>;

// The Moon and a WGS84 station at height 0 in the equator and equinox of
// date, km from the geocentre, at a UT Julian date (jde the same in TT).
struct NovaSky {
  Vector3 moon;
  Vector3 site;
};
inline NovaSky NovaSkyAt(double latitude, double westLongitude, double jd, double jde) {
  constexpr double Radian = 180 / std::numbers::pi;
  ln_equ_posn ofDate = NovaMoonOfDate(jde);
  double d = ln_get_lunar_earth_dist(jde);
  double ra = ofDate.ra / Radian, dec = ofDate.dec / Radian;
  constexpr double a = 6378.137, f = 1 / 298.257223563, e2 = f * (2 - f);
  double phi = latitude / Radian;
  double n = a / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
  double theta = (ln_get_apparent_sidereal_time(jd) * 15 - westLongitude) / Radian;
  return {{d * std::cos(dec) * std::cos(ra), d * std::cos(dec) * std::sin(ra), d * std::sin(dec)},
          {n * std::cos(phi) * std::cos(theta), n * std::cos(phi) * std::sin(theta), n * (1 - e2) * std::sin(phi)}};
}

inline double NovaTopocentricDistanceKm(double latitude, double westLongitude, double jd, double jde) {
  NovaSky sky = NovaSkyAt(latitude, westLongitude, jd, jde);
  return std::hypot(sky.moon[0] - sky.site[0], sky.moon[1] - sky.site[1], sky.moon[2] - sky.site[2]);
}

}  // namespace nuv::test
