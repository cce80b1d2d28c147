#pragma once

// Finding a small pattern graph inside the constraint graph. A rewriting rule keeps the
// situation it rewrites as a pattern graph; to apply it, every pattern vertex must be bound
// to a graph vertex of the same kind and every pattern edge to a graph edge of the same kind
// joining the bound ends. Bindings live in the match field of both objects (each names the
// other), so the caller reads the embedding from either graph.
//
// The caller clears the matches of both lists (gob_list::clear_partners), binds its
// starting objects pairwise (normally a key edge and its ends), then calls match_pattern.
// The search grows the embedding edge by edge from what is already bound and undoes each
// step it abandons, so a failed match leaves only the caller's own bindings in place.
//
// A binding record is a temporary list of the pattern vertices that one edge binding bound,
// so that exactly that step can be undone.

class edge;
class gob_list;
class gobject;

// The number of the pattern edge's ends whose match is set: 0, 1 or 2 (a one-ended edge
// counts its first end only).
int bound_end_count(const edge& patternEdge);

// Among the elements (deleted ones included) that are edges with no match, the one with the
// most bound ends, the first in list order on ties; null when every edge is bound.
edge* next_unbound_edge(const gob_list& pattern);

// Whether the graph edge can take the pattern edge: same kind, every bound end of the
// pattern edge bound to an end of the graph edge, and enough unbound ends on the graph edge
// for the pattern edge's unbound ends.
bool can_match(const edge& graphEdge, const edge& patternEdge);

// Binds the pattern vertex to the graph edge's first end, or to its second end when the
// first is bound or of another kind; false when neither can take it. Records the pattern
// vertex when bound.
bool bind_end(const edge& graphEdge, gobject& patternVertex, gob_list& record);

// Binds the pattern edge to the graph edge and its unbound ends to the graph edge's ends;
// false when an end could not be bound (the edge binding and the record stay for
// unbind_pattern_edge to undo).
bool bind_pattern_edge(edge& patternEdge, edge& graphEdge, gob_list& record);

// Undoes bind_pattern_edge: the edge binding and every vertex binding of the record.
void unbind_pattern_edge(edge& patternEdge, edge& graphEdge, gob_list& record);

// Binds every unbound pattern edge to a graph edge that is not deleted; false (with the
// search's own bindings undone) when that is not possible.
bool match_pattern(const gob_list& graph, const gob_list& pattern);
