#pragma once

// Graph rewriting: when planning stalls, a rule may replace a pending constraint by an
// equivalent one between two other objects, which the planner can use where it could not
// use the original.
//
// A rule keeps the situation it rewrites as a small pattern graph in an engine of its own
// (never planned). One pattern edge is the removed edge; it is equivalent to a constraint
// between the pattern's distinct pair. To rewrite around a host edge H, the rule binds its
// removed edge to H (both orientations are tried), finds the rest of the pattern around it
// with the edge matcher, checks its own conditions, marks H known (so H no longer counts
// on its ends) and keeps the rewrite only when this lets an end of H be constructed; then it
// adds the replacement edge between the host objects matched to the distinct pair.
//
// A rewrite lasts for one planning run: the replacement edge is marked temporary, and the
// engine's planning reset removes it and recounts every flag and count the rule changed.
//
// Bindings are the match fields of both graphs (EdgePatterns.h): after a match every pattern
// object names its host partner. They live only during one attempt (try_replace drops them
// before it returns), as a host object may be gone by the next one; the matcher needs every
// host object unbound at the start, which holds when no one else leaves links behind.

#include "engine/core/RefCount.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GraphObject.h"

class edge_replacement_rule
{
public:
    edge_replacement_rule() = default;
    edge_replacement_rule(const edge_replacement_rule&) = delete;
    edge_replacement_rule& operator=(const edge_replacement_rule&) = delete;
    // The subclass references go first, then these, then the pattern engine with its objects.
    virtual ~edge_replacement_rule() = default;

    // Rewrites the host graph around the host edge; true when it did. On false the host
    // graph is as it was, apart from partner links.
    virtual bool try_replace(constraint_engine& host, edge* hostEdge);
    // Marks the host edge matched to the removed edge known and takes its dof off its ends.
    virtual bool remove_matched_edge(constraint_engine& host);
    // Undoes remove_matched_edge and puts back the anchors the end tests released.
    virtual bool restore_matched_edge(constraint_engine& host);
    // Builds the replacement from the matched host objects and stores it with
    // set_replacement_edge.
    virtual bool make_replacement() = 0;
    // Adds the replacement to the host engine as a temporary edge. False when there is no
    // edge to add (building it failed, or the engine refused it): the caller then restores
    // the host edge, so the constraint does not silently leave the plan.
    virtual bool insert_replacement(constraint_engine& host);
    virtual bool confirm_removal() { return true; }
    // The base test: the distinct pair's partners are not known and not yet joined.
    virtual bool conditions_hold();

    void set_removed_edge(edge* e);
    void set_replacement_edge(edge* e);
    void set_distinct_pair(gobject* first, gobject* second);

    // Links the removed edge with the host edge and its ends with the two host objects, then
    // matches the pattern, tests the conditions and the constructibility of an end.
    bool bind_and_match(constraint_engine& host, edge* hostEdge, gobject* firstHost, gobject* secondHost);
    // Whether the host partner of the pattern end can now be constructed, its anchor
    // released if need be (the release stays when it can, and the flag says so).
    bool end_becomes_constructible(gobject* patternEnd, bool& releasedAnchor);
    // Both ends are always tested, so both may keep a released anchor.
    bool either_end_becomes_constructible();

    // Clears the links between this rule's pattern objects and their partners, both ways.
    // Follows the links: only for links made in the current attempt.
    void unlink_partners();

    // The host object bound to the pattern object; null when unbound.
    static gobject* partner(const KRGObject& patternObject);
    static edge* partner_edge(const KRGObject& patternEdge);

    constraint_engine pattern;
    KRGObject removed_edge;
    KRGObject replacement_edge;
    KRGObject distinct_first;
    KRGObject distinct_second;
    bool released_anchor_first = false;
    bool released_anchor_second = false;

protected:
    // Adds a pattern object to the pattern engine and answers it.
    template <class T> T* add_pattern(T* object)
    {
        pattern.add(object);
        return object;
    }
};

// The distance from a circle's centre to a point on the circle is the circle's radius.
// Pattern: circle C, points P and Q, D = dist(P, Q), concentric(P, C), incidence(Q, C);
// removed D; the replacement is a radius edge on C.
class replace_dist_between_center_and_circumference_point : public edge_replacement_rule
{
public:
    replace_dist_between_center_and_circumference_point();
    ~replace_dist_between_center_and_circumference_point() override;

    // Host C is not known and has no radius edge yet (so the new one is no duplicate).
    bool conditions_hold() override;
    // A numeric radius edge with host D's value.
    bool make_replacement() override;

    KRGObject circle;
    KRGObject centre;
    KRGObject rim_point;
    KRGObject distance;
    KRGObject concentric;
    KRGObject incidence;
};
