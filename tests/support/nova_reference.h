#pragma once
// The Moon from the independent ephemeris the cross-checks measure against.
// Only the cross-check tests, which link it, include this.
#include <libnova/libnova.h>

#include <cmath>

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

}  // namespace nuv::test
