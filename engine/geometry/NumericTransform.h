#pragma once

// The kernel's affine map of the plane. It carries its forward matrix F together with its
// inverse N, so points map with the one and lines with the other and no matrix is ever
// inverted numerically: every constructor fills both, composition composes both, inversion
// exchanges them. Points are homogeneous columns (x, y, 1); F's upper left 2 x 2 block is
// the linear part, (F02, F12) the translation, and the third row is (0, 0, 1). Nothing
// checks that a pair built from rows is consistent.

#include "engine/geometry/NumericRegion.h"

class transform : public s_geometry
{
public:
    // Row by row.
    KRReal forward[3][3];
    KRReal inverse_[3][3];

    // The identity.
    transform();
    // F rows (r0.x, r0.y, t.x), (r1.x, r1.y, t.y), (0, 0, 1); N alike from ir0, ir1, it.
    transform(const s_vector& r0, const s_vector& r1, const s_vector& t, const s_vector& ir0, const s_vector& ir1,
              const s_vector& it);

    // Recomputes the determinant F00 F11 - F10 F01 of the forward linear part and the scale
    // factor sqrt|det| (0 when |det| is not above 1e-12, by value), the factor by which a
    // similarity changes lengths.
    void update_cache();
    KRReal determinant() const { return determinant_; }
    KRReal scale_factor() const { return scale_factor_; }
    // Exchanges F and N in place.
    void invert();
    transform inverse() const;

    // The linear part only: no translation.
    s_vector apply_to_vector(const s_vector& v) const;
    s_point apply_to_point(const s_point& p) const;
    // The image line, normalised, its orientation carried along by the map; through a
    // singular inverse the coefficients become non-finite.
    s_line apply_to_line(const s_line& line) const;
    // Centre mapped, radius |scale factor * r|.
    s_circle apply_to_circle(const s_circle& circle) const;
    // The smallest region containing the images of the four corners.
    s_region apply_to_region(const s_region& region) const;

private:
    KRReal determinant_;
    KRReal scale_factor_;
};

// B first, then A.
transform operator*(const transform& a, const transform& b);

// Counter-clockwise about the origin.
transform rotation_transform(KRReal angle);
// Linear part rows (c, -s), (s, c).
transform cos_sin_rotation(KRReal c, KRReal s);
// c = u.v and s = u.y v.x - u.x v.y as cos_sin_rotation; unit vectors give the rotation
// taking v's direction onto u's.
transform vector_rotation_transform(const s_vector& u, const s_vector& v);
// A zero factor stores a signed infinity in the inverse.
transform scaling_transform(KRReal sx, KRReal sy);
transform uniform_scaling_transform(KRReal s);
transform translation_transform(const s_vector& v);
transform rotation_about(KRReal angle, const s_point& centre);
transform dilatation_about(KRReal factor, const s_point& centre);
// For a normalised line: onto the y axis, its normal onto +x, its foot point to the origin.
// The normal's components serve as cosine and sine, so for other lines the linear part is
// scaled by |n|^2.
transform line_frame_transform(const s_line& line);
// The mirror in the line (rigid for a normalised line).
transform reflection_transform(const s_line& line);
// A map taking the normalised line L1 onto L2 with its orientation: the rotation about their
// meeting point (also for coincident lines), the translation between same-oriented
// parallels, the reflection in the midway parallel between oppositely oriented ones.
transform line_to_line_transform(const s_line& l1, const s_line& l2);
