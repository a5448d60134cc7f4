#pragma once

#include "astronomy/coordinates.h"

namespace tavrel {

// Heliocentric coordinate of date of body 0 (Earth) … 7 (Neptune) from the VSOP87D series at t
// Julian centuries from J2000: coordinate 0 longitude (radians, not reduced), 1 latitude
// (radians), 2 radius vector (AU). n is the number of terms of the constant series (negative:
// all); each higher series takes the same share plus one term. Other bodies or coordinates
// give 0.
double PlanetCoord(int body, int coordinate, double t, int n);

// One coordinate of PlanetCoord (all terms) with its series' first two derivatives at t, from
// which At gives it at nearby instants: for the Earth a quarter of a day away, the third-order
// term left out is near 1e-9 (radians or AU), far below the series' own precision.
struct PlanetCoordMotion {
    int body;
    int coordinate;
    double tau;                        // t in Julian millennia
    double value, rate, acceleration;  // the uncorrected sum and its derivatives in tau

    double At(double t) const;
};

PlanetCoordMotion PlanetMotion(int body, int coordinate, double t);

// The Earth's three coordinates so, from one evaluation of its series.
struct EarthMotion {
    PlanetCoordMotion lon, lat, r;

    TSpherical At(double t) const { return {lon.At(t), lat.At(t), r.At(t)}; }
};

EarthMotion EarthMotionAt(double t);

// The Earth's heliocentric longitude, latitude and radius with nL, nB, nR terms.
TSpherical EarthCoords(double t, int nL, int nB, int nR);

}  // namespace tavrel
