#pragma once

// The base of every vertex whose value is a plain numeric shape (points, circles, lines,
// segments, vectors): it keeps the current value, the value before the last change (the
// plan steps and the drag code compare them) and the value saved for a trial or an undoable
// removal. Its numeric readings read the current value as the shape asked for, whatever its
// code.

#include "engine/solver/GeomValue.h"
#include "engine/solver/GraphObject.h"

class gtransform;

class gbasic_geomobj : public vertex
{
public:
    gbasic_geomobj() = default;

    const geom_value& current_value() const { return current_; }
    const geom_value& previous_value() const { return previous_; }
    const geom_value& saved_value() const { return saved_; }

    // Each setter keeps the current value as the previous one, then marks the object
    // updated (view_flags) and changed (plan_flags).
    void set_point(const s_point& p);
    void set_circle(const s_circle& c);
    // Moves the centre, keeping code and radius.
    void set_center(const s_point& p);
    // Changes the radius, keeping code and centre.
    void set_radius(const KRReal& r);
    // Stores a line (lines, and a congruence placed on a perpendicular bisector).
    void SetLine(const s_line& l);
    // set_point, unless both coordinates are within 1e-8 of the current ones: then nothing,
    // so that a value that did not move keeps its previous value and marks.
    void set_point_if_moved(const s_point& p);
    // The third number (a radius, a line's constant) and the fourth (a point's curve
    // parameter): the current value is kept as the previous one first; the marks stay.
    void set_third_value(const KRReal& v);
    void set_aux_value(const KRReal& t);
    // set_aux_value unless t is within 1e-8 of the fourth number.
    void set_aux_value_if_changed(const KRReal& t);
    // saved := current; current := the value, code and four numbers; the marks stay.
    void replace_value(const geom_value& value);

    int current_type() const override { return current_.code; }
    // saved := current, and the flag words with it.
    void save_state() override;
    // Exchanges current and saved value, and the flag words with their saved copy.
    int restore_state() override;
    KRReal radius() const override { return current_.f3; }
    s_vector direction() const override { return current_.as_vector(); }
    s_point point() const override { return current_.as_point(); }
    s_line line() const override { return current_.as_line(); }
    s_circle circle() const override { return current_.as_circle(); }
    // previous := current; current := its image; then transformed().
    void transform_value(const transform& t) override;
    // The current values are equal (geom_value equality); false for other classes.
    bool same_value(const gobject& other) const override;
    // previous := current; current := the other's current value. Other classes: nothing.
    void take_value(const gobject& other) override;

    // Called after every transform of the value; nothing here.
    virtual void transformed() {}

    // Recomputes the value of an existing image of this object under the transformation
    // (by its inverse when asked). A line selector of -1 hands the result, read as a line
    // of reversed orientation, to the image's line setter; otherwise the image takes it as
    // its current value, keeping the old one as previous.
    virtual void update_image(gobject* image, gtransform* transformation, bool inverse, int lineSelector);

    // Two distance-like edges whose far ends cannot pin this object down between them:
    // the ends are tied through a congruence, concentric, or lines bound together by a
    // fixed angle or two common points. Null edges or ends count as degenerate.
    bool distance_pair_degenerate(const edge* first, const edge* second) const;

protected:
    // The deletion and planning steps of a vertex made of two parts (a circle's centre and rim
    // point, a segment's ends): marked for deletion when a part is, its parts made pending
    // while it is marked, and let go again when it is not.
    bool mark_from_parts(gobject* a, gobject* b);
    bool mark_parts_pending_of(gobject* a, gobject* b);
    void settle_parts(gobject* a, gobject* b);
    static void clear_pending(gobject* a, gobject* b);

    void mark_value_changed();
    // q is a congruence that ties this object to r: it leads to r by an open edge, or to
    // the centre of the circle r, or r is a congruence tying this object to the same one.
    bool linked_through_congruence(const gobject* q, const gobject* r) const;

    geom_value current_;
    geom_value previous_;
    geom_value saved_;
};
