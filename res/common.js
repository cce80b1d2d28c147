// The runtime library of the HTML apps: what the generated recompute, bounds and draw code
// calls. Appended to every exported app after its own program.

// The words a generated text may hold for values that are not finite.
var infinity = Infinity;
var indeterminate = NaN;

// A power with the real root a negative base has when the exponent is a fraction with an odd
// denominator (safePow(-8, 1/3) is -2); NaN where no real power exists.
function safePow(base, exponent) {
    if (base >= 0 || Math.floor(exponent) === exponent)
        return Math.pow(base, exponent);
    for (var denominator = 3; denominator <= 99; denominator += 2) {
        var numerator = exponent * denominator;
        var whole = Math.round(numerator);
        if (Math.abs(numerator - whole) < 1e-9) {
            var magnitude = Math.pow(-base, exponent);
            return whole % 2 === 0 ? magnitude : -magnitude;
        }
    }
    return NaN;
}

// A point of the world or of the canvas.
function Point(x, y) {
    this.x = x;
    this.y = y;
}

// The value a fraction t of the way from a to b; points go coordinate by coordinate. With five
// arguments, lerp(a0, a1, b0, b1, x) maps x from [a0, a1] onto [b0, b1] (b0 when a0 = a1).
function lerp(a, b, t) {
    if (arguments.length >= 5) {
        var b0 = arguments[2], b1 = arguments[3], x = arguments[4];
        return a === b ? b0 : b0 + (b1 - b0) * (x - a) / (b - a);
    }
    if (a instanceof Point)
        return new Point(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    return a + (b - a) * t;
}

// The transform helper: an affine map x' = a*x + c*y + e, y' = b*x + d*y + f, as the canvas
// takes it (TranMat maps the world to the canvas, InvTranMat back).
function TransformMatrix(a, b, c, d, e, f) {
    this.a = a; this.b = b; this.c = c; this.d = d; this.e = e; this.f = f;
}
TransformMatrix.prototype.apply = function (x, y) {
    return new Point(this.a * x + this.c * y + this.e, this.b * x + this.d * y + this.f);
};
TransformMatrix.prototype.inverse = function () {
    var det = this.a * this.d - this.b * this.c;
    return new TransformMatrix(this.d / det, -this.b / det, -this.c / det, this.a / det,
                               (this.c * this.f - this.d * this.e) / det, (this.b * this.e - this.a * this.f) / det);
};
// The matrix showing the world box in a canvas of that size, y upwards, with a margin in pixels.
function worldToCanvas(box, width, height, margin) {
    var sx = (width - 2 * margin) / Math.max(box.maxX - box.minX, 1e-12);
    var sy = (height - 2 * margin) / Math.max(box.maxY - box.minY, 1e-12);
    var s = Math.min(sx, sy);
    return new TransformMatrix(s, 0, 0, -s, margin - s * box.minX, height - margin + s * box.minY);
}

// The world box: the extent of everything the app draws, grown by the bounds calls.
function WorldBox() {
    this.minX = Infinity; this.minY = Infinity;
    this.maxX = -Infinity; this.maxY = -Infinity;
}
WorldBox.prototype.extend = function (x, y) {
    if (!isFinite(x) || !isFinite(y))
        return;
    this.minX = Math.min(this.minX, x); this.maxX = Math.max(this.maxX, x);
    this.minY = Math.min(this.minY, y); this.maxY = Math.max(this.maxY, y);
};
WorldBox.prototype.isEmpty = function () {
    return this.minX > this.maxX;
};

// Whether both coordinates are numbers a canvas can draw at.
function finitePoint(x, y) {
    return isFinite(x) && isFinite(y);
}

// A point's dot: a disc of the size in pixels at the world point, a ring round it when the
// user can drag the point. A point that is not finite (an undefined construction) is not drawn.
function drawPoint(TranMat, ctx, x, y, size, colour, draggable) {
    if (!finitePoint(x, y))
        return;
    var p = TranMat.apply(x, y);
    ctx.beginPath();
    ctx.arc(p.x, p.y, size, 0, 2 * Math.PI);
    ctx.fillStyle = colour;
    ctx.fill();
    if (draggable) {
        ctx.beginPath();
        ctx.arc(p.x, p.y, size + 3, 0, 2 * Math.PI);
        ctx.strokeStyle = colour;
        ctx.stroke();
    }
}

// A point's label, up and to the right of its dot, in the CSS font given.
function drawString(wrld, TranMat, ctx, x, y, text, size, colour, font) {
    if (!finitePoint(x, y))
        return;
    var p = TranMat.apply(x, y);
    ctx.font = font;
    ctx.fillStyle = colour;
    ctx.fillText(text, p.x + size, p.y - size);
}

// --- curves, function graphs and paths ---

// The samples a curve or a function graph is drawn and bounded with: a fixed count, so that
// sampling always ends, whatever the range.
var curveSampleCount = 200;

// Calls visit(x, y) for the samples of (fx(t), fy(t)) from t0 to t1; nothing when an end is
// not a finite number (a range the app could not compute).
function sampleCurve(fx, fy, t0, t1, visit) {
    if (!isFinite(t0) || !isFinite(t1))
        return;
    for (var i = 0; i <= curveSampleCount; ++i) {
        var t = lerp(0, curveSampleCount, t0, t1, i);
        visit(fx(t), fy(t));
    }
}

// Strokes the samples as one polyline, broken where a sample is not finite.
function strokeSamples(TranMat, ctx, sample, colour, width) {
    var open = false;
    ctx.beginPath();
    sample(function (x, y) {
        if (!finitePoint(x, y)) {
            open = false;
            return;
        }
        var p = TranMat.apply(x, y);
        if (open)
            ctx.lineTo(p.x, p.y);
        else
            ctx.moveTo(p.x, p.y);
        open = true;
    });
    ctx.strokeStyle = colour;
    ctx.lineWidth = width;
    ctx.stroke();
}

// A parametric curve (fx(t), fy(t)) for t from t0 to t1.
function drawCurve(TranMat, ctx, fx, fy, t0, t1, colour, width) {
    strokeSamples(TranMat, ctx, function (visit) { sampleCurve(fx, fy, t0, t1, visit); }, colour, width);
}

// The x range a graph without a range of its own is drawn over: the canvas's width mapped
// back to the world when the context has a canvas, else the world box.
function visibleWidth(wrld, TranMat, ctx) {
    var canvas = ctx.canvas;
    if (canvas && typeof canvas.width === "number" && typeof TranMat.inverse === "function") {
        var back = TranMat.inverse();
        var left = back.apply(0, 0).x, right = back.apply(canvas.width, 0).x;
        if (isFinite(left) && isFinite(right))
            return [Math.min(left, right), Math.max(left, right)];
    }
    if (wrld && !wrld.isEmpty())
        return [wrld.minX, wrld.maxX];
    return null;
}

// The graph of y = fy(x) from x0 to x1; the range 0, 0 stands for the visible width.
function drawFunction(wrld, TranMat, ctx, fy, x0, x1, colour, width) {
    if (x0 === 0 && x1 === 0) {
        var range = visibleWidth(wrld, TranMat, ctx);
        if (!range)
            return;
        x0 = range[0];
        x1 = range[1];
    }
    var fx = function (x) { return x; };
    strokeSamples(TranMat, ctx, function (visit) { sampleCurve(fx, fy, x0, x1, visit); }, colour, width);
}

// The world box grown by the curve's samples (extend leaves out what is not finite).
function addCurveBounds(wrld, fx, fy, t0, t1) {
    sampleCurve(fx, fy, t0, t1, function (x, y) { wrld.extend(x, y); });
}

function addFunctionBounds(wrld, fy, x0, x1) {
    sampleCurve(function (x) { return x; }, fy, x0, x1, function (x, y) { wrld.extend(x, y); });
}

// The path calls of arcs and polygons: a path is begun, moved to its first point, continued
// by lines and sampled polylines, then filled and stroked. A point that is missing or not
// finite is passed over.
function pathPoint(TranMat, p) {
    if (!p || !finitePoint(p.x, p.y))
        return null;
    return TranMat.apply(p.x, p.y);
}

function submitBeginPath(ctx) {
    ctx.beginPath();
}

function submitMoveTo(TranMat, ctx, p) {
    var q = pathPoint(TranMat, p);
    if (q)
        ctx.moveTo(q.x, q.y);
}

function submitLineTo(TranMat, ctx, p) {
    var q = pathPoint(TranMat, p);
    if (q)
        ctx.lineTo(q.x, q.y);
}

function submitPolyLine(TranMat, ctx, points) {
    for (var i = 0; i < points.length; ++i)
        submitLineTo(TranMat, ctx, points[i]);
}

function submitPolyLineReverse(TranMat, ctx, points) {
    for (var i = points.length - 1; i >= 0; --i)
        submitLineTo(TranMat, ctx, points[i]);
}

function submitFill(ctx, red, green, blue, alpha) {
    ctx.fillStyle = "rgba(" + red + ", " + green + ", " + blue + ", " + alpha + ")";
    ctx.fill();
}

function submitStroke(ctx, colour, width) {
    ctx.strokeStyle = colour;
    ctx.lineWidth = width;
    ctx.stroke();
}

if (typeof module !== "undefined")
    module.exports = { infinity: infinity, indeterminate: indeterminate, safePow: safePow, Point: Point, lerp: lerp,
                       TransformMatrix: TransformMatrix, worldToCanvas: worldToCanvas, WorldBox: WorldBox,
                       drawPoint: drawPoint, drawString: drawString };
if (typeof module !== "undefined")
    Object.assign(module.exports, { drawCurve: drawCurve, drawFunction: drawFunction, addCurveBounds: addCurveBounds,
                                    addFunctionBounds: addFunctionBounds, submitBeginPath: submitBeginPath,
                                    submitMoveTo: submitMoveTo, submitLineTo: submitLineTo,
                                    submitPolyLine: submitPolyLine, submitPolyLineReverse: submitPolyLineReverse,
                                    submitFill: submitFill, submitStroke: submitStroke });

// --- Lines, circles and conics ---
// Every value comes from the app's own computation and may be undefined (NaN), infinite or
// degenerate: such a shape draws nothing, or what of it can be drawn, and every loop below has
// a fixed bound.

// Whether every argument is a finite number.
function finiteValues() {
    for (var i = 0; i < arguments.length; i++)
        if (typeof arguments[i] !== "number" || !isFinite(arguments[i]))
            return false;
    return true;
}

// Pixels per world unit under the transform.
function worldScale(TranMat) {
    return Math.sqrt(Math.abs(TranMat.a * TranMat.d - TranMat.b * TranMat.c));
}

// The world rectangle a line or an open curve is drawn across: the world box and, where the
// context knows its canvas, the canvas mapped back into the world, grown by half its size on
// every side so that the ends lie outside what the canvas shows. Null when neither is known.
function drawingBox(wrld, TranMat, ctx) {
    var box = new WorldBox();
    if (wrld && !wrld.isEmpty()) {
        box.extend(wrld.minX, wrld.minY);
        box.extend(wrld.maxX, wrld.maxY);
    }
    var canvas = ctx && typeof ctx.canvas === "object" ? ctx.canvas : null;
    if (canvas && finiteValues(canvas.width, canvas.height) && worldScale(TranMat) > 0) {
        var back = TranMat.inverse();
        var corners = [[0, 0], [canvas.width, 0], [0, canvas.height], [canvas.width, canvas.height]];
        for (var i = 0; i < corners.length; i++) {
            var p = back.apply(corners[i][0], corners[i][1]);
            box.extend(p.x, p.y);
        }
    }
    if (box.isEmpty())
        return null;
    var growX = (box.maxX - box.minX) / 2 + 1e-9, growY = (box.maxY - box.minY) / 2 + 1e-9;
    var grow = Math.max(growX, growY, 1);
    box.minX -= grow; box.maxX += grow; box.minY -= grow; box.maxY += grow;
    return box;
}

// The piece of the line a x + b y + c = 0 across the box: two world points, or null.
function lineAcross(a, b, c, box) {
    if (!box || !finiteValues(a, b, c) || (a === 0 && b === 0))
        return null;
    if (Math.abs(b) >= Math.abs(a))
        return [new Point(box.minX, -(a * box.minX + c) / b), new Point(box.maxX, -(a * box.maxX + c) / b)];
    return [new Point(-(b * box.minY + c) / a, box.minY), new Point(-(b * box.maxY + c) / a, box.maxY)];
}

// A filled arrowhead at the canvas point `to`, pointing away from `from`.
function drawArrowHead(ctx, from, to, colour, width) {
    var dx = to.x - from.x, dy = to.y - from.y;
    var length = Math.sqrt(dx * dx + dy * dy);
    if (!(length > 1e-9))
        return;
    var size = 6 + 2 * Math.max(width, 1);
    var ux = dx / length, uy = dy / length;
    ctx.beginPath();
    ctx.moveTo(to.x, to.y);
    ctx.lineTo(to.x - size * ux + size * 0.4 * uy, to.y - size * uy - size * 0.4 * ux);
    ctx.lineTo(to.x - size * ux - size * 0.4 * uy, to.y - size * uy + size * 0.4 * ux);
    ctx.closePath();
    ctx.fillStyle = colour;
    ctx.fill();
}

// The segment between two canvas points.
function strokeSegment(ctx, a, b, colour, width) {
    ctx.beginPath();
    ctx.moveTo(a.x, a.y);
    ctx.lineTo(b.x, b.y);
    ctx.strokeStyle = colour;
    ctx.lineWidth = width;
    ctx.stroke();
}

// A segment from (x1, y1) to (x2, y2). Arrow codes: 0 none, 1 at the start, 2 at the end (a
// vector), 3 at both ends.
function drawLine(TranMat, ctx, x1, y1, x2, y2, colour, width, arrow) {
    if (!finiteValues(x1, y1, x2, y2))
        return;
    var a = TranMat.apply(x1, y1), b = TranMat.apply(x2, y2);
    strokeSegment(ctx, a, b, colour, width);
    if (arrow === 2 || arrow === 3)
        drawArrowHead(ctx, a, b, colour, width);
    if (arrow === 1 || arrow === 3)
        drawArrowHead(ctx, b, a, colour, width);
}

// The line a x + b y + c = 0 across everything the app shows.
function drawInfiniteLine(wrld, TranMat, ctx, a, b, c, colour, width) {
    var ends = lineAcross(a, b, c, drawingBox(wrld, TranMat, ctx));
    if (ends)
        drawLine(TranMat, ctx, ends[0].x, ends[0].y, ends[1].x, ends[1].y, colour, width, 0);
}

// Grows the world so that the line a x + b y + c = 0 shows: by the line's point nearest the
// box's centre, or nearest the origin while the box is empty.
function iLineExtend(wrld, a, b, c) {
    if (!finiteValues(a, b, c) || (a === 0 && b === 0))
        return;
    var cx = 0, cy = 0;
    if (!wrld.isEmpty()) {
        cx = (wrld.minX + wrld.maxX) / 2;
        cy = (wrld.minY + wrld.maxY) / 2;
    }
    var t = (a * cx + b * cy + c) / (a * a + b * b);
    wrld.extend(cx - a * t, cy - b * t);
}

// A tick step of 1, 2 or 5 times a power of ten near a tenth of the span.
function niceStep(span) {
    var raw = span / 10;
    var power = Math.pow(10, Math.floor(Math.log(raw) / Math.LN10));
    var ratio = raw / power;
    return (ratio < 1.5 ? 1 : ratio < 3.5 ? 2 : ratio < 7.5 ? 5 : 10) * power;
}

// A tick's label: units 0 decimal, 1 degrees, 2 radians as fractions of pi, 3 radians as
// decimal multiples of pi (the value is then the multiple).
function axisLabel(value, units) {
    var text = String(Number(value.toPrecision(12)));
    if (units === 1)
        return text + "\u00b0";
    if (units === 3)
        return value === 0 ? "0" : text + "\u03c0";
    if (units === 2) {
        if (value === 0)
            return "0";
        for (var d = 1; d <= 12; d++) {
            var n = Math.round(value * d);
            if (Math.abs(value * d - n) < 1e-9) {
                var numerator = n === 1 ? "" : n === -1 ? "-" : String(n);
                return numerator + "\u03c0" + (d === 1 ? "" : "/" + d);
            }
        }
        return text + "\u03c0";
    }
    return text;
}

// A coordinate axis: the line a x + b y + c = 0 (y = 0 for kind 0, x = 0 for kind 1) with
// ticks and, when labels is 1, their values in the units' form.
function drawAxis(wrld, TranMat, InvTranMat, ctx, a, b, c, colour, width, kind, units, labels, textColour) {
    var box = drawingBox(wrld, TranMat, ctx);
    var ends = lineAcross(a, b, c, box);
    if (!ends)
        return;
    drawLine(TranMat, ctx, ends[0].x, ends[0].y, ends[1].x, ends[1].y, colour, width, 0);
    if (kind !== 0 && kind !== 1)
        return;
    var low = kind === 0 ? box.minX : box.minY, high = kind === 0 ? box.maxX : box.maxY;
    // In the radian forms ticks fall on multiples of pi.
    var unit = units === 2 || units === 3 ? Math.PI : 1;
    var step = niceStep((high - low) / unit / 2);
    if (!finiteValues(step) || !(step > 0))
        return;
    var first = Math.ceil(low / unit / step), last = Math.floor(high / unit / step);
    if (!finiteValues(first, last) || last - first > 1000)
        return;
    ctx.strokeStyle = colour;
    ctx.fillStyle = textColour;
    for (var i = first; i <= last; i++) {
        var multiple = i * step;
        var at = multiple * unit;
        var p = kind === 0 ? TranMat.apply(at, 0) : TranMat.apply(0, at);
        ctx.beginPath();
        if (kind === 0) { ctx.moveTo(p.x, p.y - 3); ctx.lineTo(p.x, p.y + 3); }
        else { ctx.moveTo(p.x - 3, p.y); ctx.lineTo(p.x + 3, p.y); }
        ctx.stroke();
        if (labels === 1 && i !== 0)
            ctx.fillText(axisLabel(multiple, units), kind === 0 ? p.x - 4 : p.x + 6,
                         kind === 0 ? p.y + 14 : p.y + 4);
    }
}

function rgbaColour(red, green, blue, alpha) {
    return "rgba(" + red + "," + green + "," + blue + "," + alpha + ")";
}

// A circle of centre (x, y) and radius r in world units: its inside when fill is true, else
// its outline. A zero radius draws nothing; a negative one is its size.
function drawCircle(TranMat, ctx, x, y, r, fill, red, green, blue, alpha, width) {
    if (!finiteValues(x, y, r) || r === 0)
        return;
    var p = TranMat.apply(x, y);
    var radius = Math.abs(r) * worldScale(TranMat);
    if (!finiteValues(p.x, p.y, radius) || radius === 0)
        return;
    ctx.beginPath();
    ctx.arc(p.x, p.y, radius, 0, 2 * Math.PI);
    if (fill) {
        ctx.fillStyle = rgbaColour(red, green, blue, alpha);
        ctx.fill();
    } else {
        ctx.strokeStyle = rgbaColour(red, green, blue, alpha);
        ctx.lineWidth = width;
        ctx.stroke();
    }
}

// The pieces of the conic A x^2 + B y^2 + 2 C x y + 2 D x + 2 E y + F = 0 that lie in or near
// the box, as lists of world points: an ellipse is one closed piece, a hyperbola two, a
// parabola one, a line pair or parallel lines two straight pieces, a single line one; an empty
// conic, a single point or coefficients that are not finite numbers none.
// The conic is turned to its axes (u, v) by the angle that removes the x y term, so that
// each kind is read from the signs of its squared terms and drawn from its own parametrisation.
function conicPieces(A, B, C, D, E, F, box) {
    var pieces = [];
    if (!finiteValues(A, B, C, D, E, F))
        return pieces;
    var scale = Math.max(Math.abs(A), Math.abs(B), Math.abs(C), Math.abs(D), Math.abs(E), Math.abs(F));
    if (!(scale > 0))
        return pieces;
    A /= scale; B /= scale; C /= scale; D /= scale; E /= scale; F /= scale;
    // The box as a disc round the origin that holds it.
    var reach = 10;
    if (box) {
        var bx = (box.minX + box.maxX) / 2, by = (box.minY + box.maxY) / 2;
        reach = Math.sqrt(bx * bx + by * by) + Math.sqrt(Math.pow(box.maxX - box.minX, 2) +
                                                          Math.pow(box.maxY - box.minY, 2)) / 2;
    }
    var angle = 0.5 * Math.atan2(2 * C, A - B);
    var cs = Math.cos(angle), sn = Math.sin(angle);
    var a2 = A * cs * cs + 2 * C * sn * cs + B * sn * sn;
    var b2 = A * sn * sn - 2 * C * sn * cs + B * cs * cs;
    var d2 = D * cs + E * sn;
    var e2 = -D * sn + E * cs;
    function world(u, v) { return new Point(u * cs - v * sn, u * sn + v * cs); }
    function straight(u0, v0, du, dv) {
        var length = Math.sqrt(du * du + dv * dv);
        var half = reach + Math.sqrt(u0 * u0 + v0 * v0);
        pieces.push({ closed: false, points: [world(u0 - du / length * half, v0 - dv / length * half),
                                              world(u0 + du / length * half, v0 + dv / length * half)] });
    }
    function sampled(closed, count, from, to, at) {
        var points = [];
        for (var i = 0; i <= count; i++) {
            var uv = at(from + (to - from) * i / count);
            points.push(world(uv[0], uv[1]));
        }
        pieces.push({ closed: closed, points: points });
    }
    var tiny = 1e-10;
    if (Math.abs(a2) <= tiny && Math.abs(b2) <= tiny) {
        // No squared term: the line 2 D x + 2 E y + F = 0.
        if (Math.abs(d2) > tiny || Math.abs(e2) > tiny)
            straight(-2 * d2 * F / (4 * (d2 * d2 + e2 * e2)), -2 * e2 * F / (4 * (d2 * d2 + e2 * e2)), -e2, d2);
        return pieces;
    }
    if (Math.abs(a2) > tiny && Math.abs(b2) > tiny) {
        var u0 = -d2 / a2, v0 = -e2 / b2;
        var k = F - d2 * d2 / a2 - e2 * e2 / b2;
        var sizeU = -k / a2, sizeV = -k / b2;
        if (a2 * b2 > 0) {
            // An ellipse, or nothing (a point or an empty conic).
            if (sizeU > tiny && sizeV > tiny) {
                var p = Math.sqrt(sizeU), q = Math.sqrt(sizeV);
                sampled(true, 240, 0, 2 * Math.PI, function (t) { return [u0 + p * Math.cos(t), v0 + q * Math.sin(t)]; });
            }
            return pieces;
        }
        if (Math.abs(k) <= tiny) {
            // Two lines crossing at the centre.
            var slope = Math.sqrt(-a2 / b2);
            straight(u0, v0, 1, slope);
            straight(u0, v0, 1, -slope);
            return pieces;
        }
        var opensAlongU = sizeU > 0;
        var pu = Math.sqrt(Math.abs(sizeU)), qv = Math.sqrt(Math.abs(sizeV));
        var far = (reach + Math.sqrt(u0 * u0 + v0 * v0)) / Math.min(pu, qv);
        var end = Math.min(Math.log(far + Math.sqrt(far * far + 1)), 40);
        [1, -1].forEach(function (side) {
            sampled(false, 200, -end, end, function (s) {
                var ch = (Math.exp(s) + Math.exp(-s)) / 2, sh = (Math.exp(s) - Math.exp(-s)) / 2;
                return opensAlongU ? [u0 + side * pu * ch, v0 + qv * sh] : [u0 + pu * sh, v0 + side * qv * ch];
            });
        });
        return pieces;
    }
    // One squared term: a parabola, or parallel lines. Written for u squared; swapped back.
    var swap = Math.abs(a2) <= tiny;
    var sq = swap ? b2 : a2, lin = swap ? e2 : d2, other = swap ? d2 : e2;
    function uv(s, w) { return swap ? [w, s] : [s, w]; }
    if (Math.abs(other) <= tiny) {
        // sq s^2 + 2 lin s + F = 0: lines s = root, across the whole reach.
        var disc = lin * lin - sq * F;
        if (disc < 0)
            return pieces;
        var roots = disc === 0 ? [-lin / sq] : [(-lin + Math.sqrt(disc)) / sq, (-lin - Math.sqrt(disc)) / sq];
        roots.forEach(function (root) {
            var at = uv(root, 0), along = uv(0, 1);
            straight(at[0], at[1], along[0], along[1]);
        });
        return pieces;
    }
    var vertex = -lin / sq;
    var width = reach + Math.abs(vertex);
    sampled(false, 400, vertex - width, vertex + width, function (s) {
        return uv(s, -(sq * s * s + 2 * lin * s + F) / (2 * other));
    });
    return pieces;
}

// A conic of the figure: its inside (as far as it shows) when fill is true, else its outline.
function drawConic(wrld, TranMat, ctx, A, B, C, D, E, F, fill, red, green, blue, alpha, width) {
    var pieces = conicPieces(A, B, C, D, E, F, drawingBox(wrld, TranMat, ctx));
    var colour = rgbaColour(red, green, blue, alpha);
    for (var i = 0; i < pieces.length; i++) {
        var points = pieces[i].points;
        ctx.beginPath();
        var drawing = false;
        for (var j = 0; j < points.length; j++) {
            var p = TranMat.apply(points[j].x, points[j].y);
            if (!finiteValues(p.x, p.y)) {
                drawing = false;
                continue;
            }
            if (drawing)
                ctx.lineTo(p.x, p.y);
            else
                ctx.moveTo(p.x, p.y);
            drawing = true;
        }
        if (pieces[i].closed)
            ctx.closePath();
        if (fill) {
            ctx.fillStyle = colour;
            ctx.fill();
        } else {
            ctx.strokeStyle = colour;
            ctx.lineWidth = width;
            ctx.stroke();
        }
    }
}

if (typeof module !== "undefined") {
    module.exports.drawLine = drawLine;
    module.exports.drawInfiniteLine = drawInfiniteLine;
    module.exports.iLineExtend = iLineExtend;
    module.exports.drawAxis = drawAxis;
    module.exports.drawCircle = drawCircle;
    module.exports.conicPieces = conicPieces;
    module.exports.drawConic = drawConic;
}

// --- Traces, pictures and mechanics glyphs ---
// Values come from the app's computation or from its page and may be missing, undefined or
// infinite: such a glyph or picture draws nothing.

// An opacity a canvas takes: within [0, 1]; 1 for a value that is no number.
function clampOpacity(opacity) {
    if (typeof opacity !== "number" || opacity !== opacity)
        return 1;
    return Math.min(Math.max(opacity, 0), 1);
}

// The context a trace draws its traced objects into: an offscreen canvas of the app canvas's
// size and transform, which submitDrawAux paints over the app's canvas with the trace's
// opacity, so that the opacity stays even where the traced objects overlap. Where no
// offscreen canvas can be made, the app's own context with the opacity set until
// submitDrawAux.
function submitCreateAux(ctx, opacity) {
    var source = ctx && typeof ctx.canvas === "object" ? ctx.canvas : null;
    if (source && typeof document !== "undefined" && document && typeof document.createElement === "function") {
        var canvas = document.createElement("canvas");
        canvas.width = source.width;
        canvas.height = source.height;
        var aux = typeof canvas.getContext === "function" ? canvas.getContext("2d") : null;
        if (aux) {
            if (typeof ctx.getTransform === "function" && typeof aux.setTransform === "function")
                aux.setTransform(ctx.getTransform());
            return aux;
        }
    }
    ctx.save();
    ctx.globalAlpha = clampOpacity(opacity);
    return ctx;
}

// Paints the trace's context over the app's canvas, pixel for pixel.
function submitDrawAux(ctx, aux, opacity) {
    if (aux === ctx) {
        ctx.restore();
        return;
    }
    if (!aux || !aux.canvas)
        return;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = clampOpacity(opacity);
    ctx.drawImage(aux.canvas, 0, 0);
    ctx.restore();
}

// Whether the transform turns the world over (y upwards in the world, downwards on the canvas).
function mirrors(TranMat) {
    return TranMat.a * TranMat.d - TranMat.b * TranMat.c < 0;
}

// A picture of the page over the world rectangle, faded by the opacity and turned by the
// angle (degrees, counterclockwise as the world turns) about the rectangle's centre.
function drawPicture(TranMat, ctx, image, left, top, right, bottom, opacity, angle) {
    if (!image || !finiteValues(left, top, right, bottom))
        return;
    var a = TranMat.apply(left, top), b = TranMat.apply(right, bottom);
    var width = Math.abs(b.x - a.x), height = Math.abs(b.y - a.y);
    if (!finiteValues(a.x, a.y, b.x, b.y) || width === 0 || height === 0)
        return;
    var turn = (finiteValues(angle) ? angle : 0) * Math.PI / 180;
    ctx.save();
    ctx.globalAlpha = clampOpacity(opacity);
    ctx.translate((a.x + b.x) / 2, (a.y + b.y) / 2);
    ctx.rotate(mirrors(TranMat) ? -turn : turn);
    ctx.drawImage(image, -width / 2, -height / 2, width, height);
    ctx.restore();
}

// A force: an arrow from the point (x, y) along the force (fx, fy) in world units, its head
// filled. A zero force draws nothing.
function drawForceArrow(TranMat, ctx, x, y, fx, fy, width, lineColour, fillColour) {
    if (!finiteValues(x, y, fx, fy) || (fx === 0 && fy === 0))
        return;
    var a = TranMat.apply(x, y), b = TranMat.apply(x + fx, y + fy);
    if (!finiteValues(a.x, a.y, b.x, b.y))
        return;
    drawLine(TranMat, ctx, x, y, x + fx, y + fy, lineColour, width, 0);
    drawArrowHead(ctx, a, b, fillColour, width);
}

// The pixel radius of the torque's turning arrow and of the mass's disc.
var glyphRadius = 14;

// A torque's turning arrow round the world point: three quarters of a circle, counterclockwise
// as the world turns, its head filled.
function drawTurningArrow(TranMat, ctx, x, y, width, lineColour, fillColour) {
    if (!finiteValues(x, y))
        return;
    var c = TranMat.apply(x, y);
    if (!finiteValues(c.x, c.y))
        return;
    var sense = mirrors(TranMat) ? -1 : 1;
    var end = sense * 1.5 * Math.PI;
    ctx.beginPath();
    ctx.arc(c.x, c.y, glyphRadius, 0, end, sense < 0);
    ctx.strokeStyle = lineColour;
    ctx.lineWidth = width;
    ctx.stroke();
    var tip = new Point(c.x + glyphRadius * Math.cos(end), c.y + glyphRadius * Math.sin(end));
    var back = new Point(tip.x + sense * glyphRadius * Math.sin(end), tip.y - sense * glyphRadius * Math.cos(end));
    drawArrowHead(ctx, back, tip, fillColour, width);
}

// A torque on a segment, at the segment's midpoint.
function drawAppliedTorque(TranMat, ctx, x1, y1, x2, y2, width, lineColour, fillColour) {
    if (!finiteValues(x1, y1, x2, y2))
        return;
    drawTurningArrow(TranMat, ctx, (x1 + x2) / 2, (y1 + y2) / 2, width, lineColour, fillColour);
}

// A torque on the line a x + b y + c = 0, at the line's point nearest the middle of what the
// app shows (of the origin while it shows nothing).
function drawInfiniteLineAppliedTorque(wrld, TranMat, ctx, a, b, c, width, lineColour, fillColour) {
    if (!finiteValues(a, b, c) || (a === 0 && b === 0))
        return;
    var box = drawingBox(wrld, TranMat, ctx);
    var cx = box ? (box.minX + box.maxX) / 2 : 0, cy = box ? (box.minY + box.maxY) / 2 : 0;
    var t = (a * cx + b * cy + c) / (a * a + b * b);
    drawTurningArrow(TranMat, ctx, cx - a * t, cy - b * t, width, lineColour, fillColour);
}

// A mass: a filled disc with its outline at the point.
function drawMass(TranMat, ctx, x, y, width, lineColour, fillColour) {
    if (!finiteValues(x, y))
        return;
    var p = TranMat.apply(x, y);
    if (!finiteValues(p.x, p.y))
        return;
    ctx.beginPath();
    ctx.arc(p.x, p.y, glyphRadius / 2, 0, 2 * Math.PI);
    ctx.fillStyle = fillColour;
    ctx.fill();
    ctx.strokeStyle = lineColour;
    ctx.lineWidth = width;
    ctx.stroke();
}

// A spring-damper-actuator between two points: a zigzag spring in its middle when it has a
// spring, else a plain link.
function drawSDA(TranMat, ctx, x1, y1, x2, y2, colour, width, spring) {
    if (!finiteValues(x1, y1, x2, y2))
        return;
    var a = TranMat.apply(x1, y1), b = TranMat.apply(x2, y2);
    if (!finiteValues(a.x, a.y, b.x, b.y))
        return;
    var dx = b.x - a.x, dy = b.y - a.y, length = Math.sqrt(dx * dx + dy * dy);
    ctx.beginPath();
    ctx.moveTo(a.x, a.y);
    if (spring && length > 1e-9) {
        var teeth = 8, nx = -dy / length * glyphRadius / 2, ny = dx / length * glyphRadius / 2;
        for (var i = 0; i <= 2 * teeth; i++) {
            var f = 0.2 + 0.6 * i / (2 * teeth), side = i === 0 || i === 2 * teeth ? 0 : (i % 2 ? 1 : -1);
            ctx.lineTo(a.x + f * dx + side * nx, a.y + f * dy + side * ny);
        }
    }
    ctx.lineTo(b.x, b.y);
    ctx.strokeStyle = colour;
    ctx.lineWidth = width;
    ctx.stroke();
}

if (typeof module !== "undefined")
    Object.assign(module.exports, { submitCreateAux: submitCreateAux, submitDrawAux: submitDrawAux,
                                    drawPicture: drawPicture, drawForceArrow: drawForceArrow,
                                    drawAppliedTorque: drawAppliedTorque,
                                    drawInfiniteLineAppliedTorque: drawInfiniteLineAppliedTorque,
                                    drawMass: drawMass, drawSDA: drawSDA });
// ---------------------------------------------------------------------------------------
// The page: what the HTML app's page and script call, and what they share.
//
// The page calls load when it has loaded, onResize when its window changes, and the canvas
// handlers with the browser's event. The script defines updateInputs, updateInputsOnMouseMove,
// updateOutputs, computeGeometry, setMinBounds, drawShapes and init, and lists its drag handles
// in dragHandlesList (Circle objects in world coordinates with a radius in pixels). A full
// update takes the world anew from setMinBounds; a move update, while a handle is dragged,
// keeps it, so the figure does not jump under the pointer.

// A drag handle: its world position, which the script reads and writes, and its radius in
// pixels.
function Circle(x, y, r) {
    this.x = x;
    this.y = y;
    this.r = r;
}

var commonGlobal = { world: null, screenBox: null, canvas: null, context: null, world2Screen: null,
                     screen2World: null, currentDraggable: -1 };

// Pixels left free round the figure.
var canvasMargin = 10;

function load() {
    var canvas = document.getElementById("display");
    if (!canvas || !canvas.getContext)
        return;
    commonGlobal.canvas = canvas;
    commonGlobal.context = canvas.getContext("2d");
    init();
}

function onResize() {
    if (commonGlobal.canvas)
        doFullUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, commonGlobal.context,
                     commonGlobal.world2Screen, commonGlobal.screen2World);
}

// The world's box on the canvas: equal scales when the app keeps the figure's aspect ratio,
// else each axis filling the canvas.
function worldToScreen(box, width, height) {
    if (FIXED_ASPECT_RATIO == 1)
        return worldToCanvas(box, width, height, canvasMargin);
    var sx = (width - 2 * canvasMargin) / Math.max(box.maxX - box.minX, 1e-12);
    var sy = (height - 2 * canvasMargin) / Math.max(box.maxY - box.minY, 1e-12);
    return new TransformMatrix(sx, 0, 0, -sy, canvasMargin - sx * box.minX, height - canvasMargin + sy * box.minY);
}

// A box every figure can be shown in: an empty one becomes the unit square round the origin,
// a flat one gets a height (or a width) of one.
function usableWorld(box) {
    if (box.isEmpty()) {
        box.extend(-1, -1);
        box.extend(1, 1);
    }
    if (box.maxX - box.minX < 1e-12) {
        box.extend(box.minX - 0.5, box.minY);
        box.extend(box.maxX + 0.5, box.maxY);
    }
    if (box.maxY - box.minY < 1e-12) {
        box.extend(box.minX, box.minY - 0.5);
        box.extend(box.maxX, box.maxY + 0.5);
    }
    return box;
}

function redraw(world, canvas, context, world2Screen, screen2World) {
    updateOutputs();
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillStyle = BACKGROUND_COLOR;
    context.fillRect(0, 0, canvas.width, canvas.height);
    drawShapes(world2Screen, screen2World, world, context);
}

function doFullUpdate(world, screenBox, canvas, context, world2Screen, screen2World) {
    updateInputs();
    computeGeometry();
    world = new WorldBox();
    setMinBounds(world);
    usableWorld(world);
    screenBox = { width: canvas.width, height: canvas.height };
    world2Screen = worldToScreen(world, canvas.width, canvas.height);
    screen2World = world2Screen.inverse();
    commonGlobal.world = world;
    commonGlobal.screenBox = screenBox;
    commonGlobal.world2Screen = world2Screen;
    commonGlobal.screen2World = screen2World;
    redraw(world, canvas, context, world2Screen, screen2World);
}

function doMoveUpdate(world, screenBox, canvas, context, world2Screen, screen2World) {
    if (!world2Screen) {
        doFullUpdate(world, screenBox, canvas, context, world2Screen, screen2World);
        return;
    }
    updateInputs();
    computeGeometry();
    redraw(world, canvas, context, world2Screen, screen2World);
}

// The clock of the timer inputs.
function onTime() {
    if (commonGlobal.canvas)
        doMoveUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, commonGlobal.context,
                     commonGlobal.world2Screen, commonGlobal.screen2World);
}

// The pointer's position on the canvas, in pixels: the page's style gives the canvas a
// border, which its box includes and its drawing does not.
function canvasPosition(event) {
    var canvas = commonGlobal.canvas, rect = canvas.getBoundingClientRect();
    return new Point(event.clientX - rect.left - (canvas.clientLeft || 0),
                     event.clientY - rect.top - (canvas.clientTop || 0));
}

function onMouseDownCanvas(event) {
    if (!commonGlobal.world2Screen)
        return;
    var at = canvasPosition(event);
    commonGlobal.currentDraggable = -1;
    for (var i = 0; i < dragHandlesList.length; i++) {
        var handle = dragHandlesList[i];
        var p = commonGlobal.world2Screen.apply(handle.x, handle.y);
        if (Math.hypot(p.x - at.x, p.y - at.y) <= Math.max(handle.r, 4)) {
            commonGlobal.currentDraggable = i;
            if (event.preventDefault)
                event.preventDefault();
            return;
        }
    }
}

function onMouseMoveCanvas(event) {
    var index = commonGlobal.currentDraggable;
    if (index < 0 || index >= dragHandlesList.length)
        return;
    var at = canvasPosition(event);
    var world = commonGlobal.screen2World.apply(at.x, at.y);
    dragHandlesList[index].x = world.x;
    dragHandlesList[index].y = world.y;
    updateInputsOnMouseMove(false);
    doMoveUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, commonGlobal.context,
                 commonGlobal.world2Screen, commonGlobal.screen2World);
}

function onMouseUpCanvas(event) {
    commonGlobal.currentDraggable = -1;
}

// The keys change nothing of the figure.
function onKeyPressCanvas(event) {}
function onKeyDownCanvas(event) {}
function onKeyUpCanvas(event) {}

// --- the controls' runtime ---
//
// A slider's variable is the truth while the page moves it (the animation, a once-mode's end):
// rangeVal answers the variable as long as the user has not moved the thumb since the page last
// placed it, and places the thumb on it. So an animated value is never snapped back to the
// thumb's rounded or clamped position. The variable of a slider is the page's global named by
// the slider's id without its "UI".
function sliderVariable(slider) {
    var value = window[slider.id.substring(2)];
    return typeof value === "number" ? value : NaN;
}

function placeThumb(slider, value) {
    slider.value = String(value);
    slider.placedValue = slider.value;
}

// Once at start: the limits are the range's own (the row's attributes are rounded for
// display) and the thumb moves without steps, then sits on the variable's value.
function correctSlider(slider, range) {
    if (!slider)
        return;
    slider.min = String(range.x);
    slider.max = String(range.y);
    slider.step = "any";
    var value = sliderVariable(slider);
    placeThumb(slider, isFinite(value) ? value : Number(slider.value));
}

function rangeVal(slider, range) {
    var value = sliderVariable(slider);
    if (slider.placedValue !== undefined && slider.value === slider.placedValue && isFinite(value)) {
        placeThumb(slider, value);
        return value;
    }
    value = Number(slider.value);
    if (!isFinite(value))
        value = range.x;
    placeThumb(slider, value);
    return value;
}

// After every animation tick: the thumbs, the values shown, the outputs and the figure follow
// the variables.
function onAnimate() {
    if (commonGlobal.canvas)
        doMoveUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, commonGlobal.context,
                     commonGlobal.world2Screen, commonGlobal.screen2World);
}

// The typed "a^b" as JavaScript's Math.pow(a, b), right to left so that a^b^c is a^(b^c); the
// operands are numbers, names with their calls, or bracketed groups, with a sign on the right.
// A "^" without an operand is left as it is, so the text does not compile and is not taken.
function ReplaceInfixPower(text) {
    text = String(text);
    var isName = function (c) { return /[A-Za-z0-9_.$]/.test(c); };
    for (var at = text.lastIndexOf("^"); at >= 0; at = text.lastIndexOf("^")) {
        var start = at - 1;
        while (start >= 0 && text[start] === " ")
            start--;
        if (start >= 0 && text[start] === ")") {
            for (var depth = 0; start >= 0; start--) {
                if (text[start] === ")")
                    depth++;
                else if (text[start] === "(" && --depth === 0)
                    break;
            }
        }
        while (start > 0 && isName(text[start - 1]))
            start--;
        if (start < 0)
            return text;
        var end = at + 1;
        while (end < text.length && text[end] === " ")
            end++;
        if (text[end] === "-" || text[end] === "+")
            end++;
        while (end < text.length && isName(text[end]))
            end++;
        if (text[end] === "(") {
            for (var level = 0; end < text.length; end++) {
                if (text[end] === "(")
                    level++;
                else if (text[end] === ")" && --level === 0)
                    break;
            }
            end++;
        }
        // A missing operand is left to fail as the text it is.
        if (!/[^ +-]/.test(text.substring(at + 1, end)) || !text.substring(start, at).trim())
            return text;
        text = text.substring(0, start) + "Math.pow(" + text.substring(start, at) + "," + text.substring(at + 1, end) +
               ")" + text.substring(end);
    }
    return text;
}

// What the app's user types, run in that user's page: a text that gives no finite number keeps
// the previous value.
function readNumber(text, previous) {
    try {
        var value = new Function("with(Math){ return (" + ReplaceInfixPower(text) + ");}")();
        return typeof value === "number" && isFinite(value) ? value : previous;
    } catch (e) {
        return previous;
    }
}

// A function of x from a typed body; a body that does not compile, or gives no number at 0 or
// 1, keeps the previous function.
function readFunction(body, previous) {
    try {
        var f = new Function("x", "with(Math){ " + body + ";}");
        var y0 = f(0), y1 = f(1);
        return typeof y0 === "number" && typeof y1 === "number" ? f : previous;
    } catch (e) {
        return previous;
    }
}

if (typeof module !== "undefined")
    Object.assign(module.exports, { Circle: Circle, commonGlobal: commonGlobal, load: load, onResize: onResize,
                                    doFullUpdate: doFullUpdate, doMoveUpdate: doMoveUpdate, onTime: onTime,
                                    onMouseDownCanvas: onMouseDownCanvas, onMouseMoveCanvas: onMouseMoveCanvas,
                                    onMouseUpCanvas: onMouseUpCanvas, ReplaceInfixPower: ReplaceInfixPower,
                                    readNumber: readNumber, readFunction: readFunction });

// ---------------------------------------------------------------------------------------
// Dragging a point along a path.
//
// The script sets a point's variable from its handle with the projection for the path's kind:
// each answers the parameter at which the figure's own construction places a point of that
// kind of path nearest to the handle's world position (x, y), so that the recomputed point
// lands under the pointer:
// - a circle: the angle from the centre, in (-pi, pi];
// - a line a x + b y + c = 0: t of foot + t (b, -a), foot the nearest point to the origin;
// - a segment: the fraction along it from its first end (not clamped: the script clamps);
// - a function graph: the world x;
// - a parametric curve: the parameter of its nearest point over the curve's range;
// - a conic: the parameter of the conic's own functions fx, fy: an angle in (-pi, pi] for an
//   ellipse or a hyperbola, any number for a parabola.
// A path without points to offer (no direction, ends that are not finite) still answers a
// finite number, so the variable never becomes no number.

function parameterOnCircle(x, y, cx, cy) {
    var t = Math.atan2(y - cy, x - cx);
    if (!isFinite(t))
        return 0;
    return t === -Math.PI ? Math.PI : t;
}

function parameterOnLine(x, y, a, b, c) {
    var d = a * a + b * b;
    if (!(d > 0) || !isFinite(d))
        return 0;
    var t = (x * b - y * a) / d;
    return isFinite(t) ? t : 0;
}

function parameterOnSegment(x, y, x1, y1, x2, y2) {
    var dx = x2 - x1, dy = y2 - y1, d = dx * dx + dy * dy;
    if (!(d > 0) || !isFinite(d))
        return 0;
    var t = ((x - x1) * dx + (y - y1) * dy) / d;
    return isFinite(t) ? t : 0;
}

function parameterOnFunction(x, y) {
    return isFinite(x) ? x : 0;
}

// The samples a projection starts from; the nearest is then refined between its neighbours.
var projectionSampleCount = 720;

// The parameter in [t0, t1] (beyond, for a closed curve) nearest to (x, y): the nearest sample,
// then the zero of the distance's slope between its neighbours by halving, which is exact for
// a point on the curve; where the slope keeps its sign there (an end of the range), the better
// of the sample and a golden-section search.
function nearestParameter(fx, fy, x, y, t0, t1, closed) {
    var distance2 = function (t) {
        var dx = fx(t) - x, dy = fy(t) - y, d = dx * dx + dy * dy;
        return isFinite(d) ? d : Infinity;
    };
    var step = (t1 - t0) / projectionSampleCount, best = t0, bestDistance = Infinity;
    for (var i = 0; i <= projectionSampleCount; ++i) {
        var t = i == projectionSampleCount ? t1 : t0 + i * step;
        var d = distance2(t);
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    if (bestDistance === Infinity)
        return t0;
    var lo = best - step, hi = best + step;
    if (!closed) {
        lo = Math.max(lo, t0);
        hi = Math.min(hi, t1);
    }
    var h = Math.abs(step) * 1e-4;
    var slope = function (t) {
        var ex = (fx(t + h) - fx(t - h)) / (2 * h), ey = (fy(t + h) - fy(t - h)) / (2 * h);
        return (fx(t) - x) * ex + (fy(t) - y) * ey;
    };
    var candidates = [best];
    if (slope(lo) < 0 && slope(hi) > 0) {
        for (var k = 0; k < 200 && hi - lo > 0; ++k) {
            var mid = lo + (hi - lo) / 2;
            if (mid <= lo || mid >= hi)
                break;
            if (slope(mid) < 0)
                lo = mid;
            else
                hi = mid;
        }
        candidates.push(lo, hi);
    } else {
        var g = (Math.sqrt(5) - 1) / 2, a = lo, b = hi;
        for (var n = 0; n < 100 && b - a > 0; ++n) {
            var c = b - g * (b - a), e = a + g * (b - a);
            if (distance2(c) < distance2(e))
                b = e;
            else
                a = c;
        }
        candidates.push(a);
    }
    candidates.forEach(function (t) {
        var d = distance2(t);
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    });
    return best;
}

function parameterOnCurve(x, y, fx, fy, t0, t1) {
    if (!isFinite(t0) || !isFinite(t1))
        return isFinite(t0) ? t0 : (isFinite(t1) ? t1 : 0);
    if (t0 == t1)
        return t0;
    return nearestParameter(fx, fy, x, y, Math.min(t0, t1), Math.max(t0, t1), false);
}

// The real roots of a t^3 + b t^2 + c t + d (a not 0), each polished by Newton steps.
function cubicRoots(a, b, c, d) {
    var p = (3 * a * c - b * b) / (3 * a * a), q = (2 * b * b * b - 9 * a * b * c + 27 * a * a * d) / (27 * a * a * a);
    var shift = -b / (3 * a), roots = [];
    var discriminant = q * q / 4 + p * p * p / 27;
    if (discriminant > 0) {
        var s = Math.sqrt(discriminant);
        roots.push(Math.cbrt(-q / 2 + s) + Math.cbrt(-q / 2 - s) + shift);
    } else if (p == 0) {
        roots.push(shift);
    } else {
        var r = 2 * Math.sqrt(-p / 3), phi = Math.acos(Math.max(-1, Math.min(1, 3 * q / (p * r))));
        for (var k = 0; k < 3; ++k)
            roots.push(r * Math.cos((phi - 2 * Math.PI * k) / 3) + shift);
    }
    return roots.map(function (t) {
        for (var n = 0; n < 3; ++n) {
            var f = ((a * t + b) * t + c) * t + d, df = (3 * a * t + 2 * b) * t + c;
            if (df == 0 || !isFinite(f / df))
                break;
            t -= f / df;
        }
        return t;
    });
}

function parameterOnConic(x, y, A, B, C, D, E, F, fx, fy) {
    var scale = A * A + B * B + 2 * C * C;
    if (Math.abs(C * C - A * B) > 1e-10 * scale) {
        var t = nearestParameter(fx, fy, x, y, -Math.PI, Math.PI, true);
        t = Math.atan2(Math.sin(t), Math.cos(t));
        if (!isFinite(t))
            return 0;
        return t === -Math.PI ? Math.PI : t;
    }
    // A parabola's point is a quadratic in its parameter, read off at -1, 0 and 1; the nearest
    // point is a root of the cubic slope of the distance.
    var px = fx(0) - x, py = fy(0) - y;
    var ux = (fx(1) - fx(-1)) / 2, uy = (fy(1) - fy(-1)) / 2;
    var vx = (fx(1) + fx(-1)) / 2 - fx(0), vy = (fy(1) + fy(-1)) / 2 - fy(0);
    var vv = vx * vx + vy * vy, uv = ux * vx + uy * vy;
    if (!(vv > 0) || !isFinite(vv))
        return 0;
    var best = 0, bestDistance = Infinity;
    cubicRoots(2 * vv, 3 * uv, ux * ux + uy * uy + 2 * (px * vx + py * vy), px * ux + py * uy).forEach(function (t) {
        var dx = px + ux * t + vx * t * t, dy = py + uy * t + vy * t * t, d = dx * dx + dy * dy;
        if (isFinite(d) && d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    });
    return best;
}

if (typeof module !== "undefined")
    Object.assign(module.exports, { parameterOnCircle: parameterOnCircle, parameterOnLine: parameterOnLine,
                                    parameterOnSegment: parameterOnSegment, parameterOnFunction: parameterOnFunction,
                                    parameterOnCurve: parameterOnCurve, parameterOnConic: parameterOnConic });
// --- the simulation and the outputs' data sets ---
//
// The script's advanceSimulation moves the figure's simulated coordinates by one step of time:
// it hands its state array and its derivative function to RungeKutta, which answers the state
// one step later. RKStepInfo is the integration's record: the simulated time (from which the
// derivative function sets the app's time variable) and the substeps a step is cut into. A
// step whose state stops being finite is tried again with twice the substeps, up to the most
// the record allows; when even that fails the state stays where it was and `failed` is set.
//
// The driver: when the page has loaded, an app that simulates starts its clock; every tick
// advances the simulation by a fixed step of time (never one a document chooses) and brings the
// figure and the outputs up to date. While it runs `simulationOn` is true, and the plain
// outputs record their values against time in their data sets.

function RungeKuttaStepInfo(time, substeps, maxSubsteps) {
    this.time = Number(time) || 0;
    this.substeps = Math.max(1, Math.floor(Number(substeps)) || 1);
    this.maxSubsteps = Math.max(this.substeps, Math.floor(Number(maxSubsteps)) || 1);
    this.failed = false;
}

var RKStepInfo = new RungeKuttaStepInfo(0, 1, 64);

// One classical fourth-order step of size h from (t, y).
function rungeKuttaStep(n, f, t, y, h) {
    var k1 = new Array(n), k2 = new Array(n), k3 = new Array(n), k4 = new Array(n), at = new Array(n);
    var i;
    f(t, y, k1);
    for (i = 0; i < n; i++)
        at[i] = y[i] + 0.5 * h * k1[i];
    f(t + 0.5 * h, at, k2);
    for (i = 0; i < n; i++)
        at[i] = y[i] + 0.5 * h * k2[i];
    f(t + 0.5 * h, at, k3);
    for (i = 0; i < n; i++)
        at[i] = y[i] + h * k3[i];
    f(t + h, at, k4);
    var next = new Array(n);
    for (i = 0; i < n; i++)
        next[i] = y[i] + h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
    return next;
}

function finiteState(y) {
    for (var i = 0; i < y.length; i++)
        if (typeof y[i] !== "number" || !isFinite(y[i]))
            return false;
    return true;
}

// The state of n entries one step dt later; f(t, y, dy) writes the derivatives of y at t.
function RungeKutta(n, f, y, dt, info) {
    if (!info)
        info = new RungeKuttaStepInfo(0, 1, 64);
    var start = y.slice(0, n);
    info.failed = false;
    for (var substeps = info.substeps; substeps <= info.maxSubsteps; substeps *= 2) {
        var h = dt / substeps, state = start;
        for (var s = 0; s < substeps; s++)
            state = rungeKuttaStep(n, f, info.time + s * h, state, h);
        if (finiteState(state)) {
            info.time += dt;
            return state;
        }
    }
    // The script's variables back at the state that stays.
    f(info.time, start, new Array(n));
    info.failed = true;
    return start;
}

var simulationOn = false;
// Simulated seconds per tick, and the tick in milliseconds: the simulation keeps to the clock.
var simulationStep = 0.02;
var simulationTickMilliseconds = 20;
var simulationClock = null;

function simulationTick() {
    if (!simulationOn || typeof advanceSimulation !== "function")
        return;
    advanceSimulation(simulationStep);
    onAnimate();
}

function startSimulation() {
    if (typeof advanceSimulation !== "function" || simulationClock !== null)
        return;
    simulationOn = true;
    simulationClock = setInterval(simulationTick, simulationTickMilliseconds);
}

function stopSimulation() {
    simulationOn = false;
    if (simulationClock !== null)
        clearInterval(simulationClock);
    simulationClock = null;
}

// Back to the figure as exported, with empty data sets.
function restartSimulation() {
    var running = simulationClock !== null;
    stopSimulation();
    if (typeof resetSimulation === "function")
        resetSimulation();
    if (typeof ClearDataSets === "function")
        ClearDataSets();
    if (commonGlobal.canvas)
        doFullUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, commonGlobal.context,
                     commonGlobal.world2Screen, commonGlobal.screen2World);
    if (running)
        startSimulation();
}

// Registered before the page's own onload handler runs init: the first tick comes after it.
if (typeof window !== "undefined" && window.addEventListener)
    window.addEventListener("load", function () { startSimulation(); });

// A data set: rows of `columns` numbers, the first the time. It keeps at most `capacity` rows
// (never more than 1,000): with 'interval halving', a full set drops every second row and from
// then on keeps every second row offered, so its rows stay evenly spaced over the whole run;
// otherwise the oldest row goes. The table shows the titles in its first line when asked,
// then one row a line, each number with `digits` significant digits.
function DataSet(columns, capacity, reduction, titleLine, digits, titles) {
    this.columns = Math.max(1, Math.min(Math.floor(Number(columns)) || 1, 16));
    this.capacity = Math.max(2, Math.min(Math.floor(Number(capacity)) || 1000, 1000));
    this.halving = reduction === "interval halving";
    this.titleLine = !!titleLine;
    this.digits = Math.max(1, Math.min(Math.floor(Number(digits)) || 8, 21));
    this.titles = [];
    for (var c = 0; c < this.columns; c++)
        this.titles.push(titles && titles[c] !== undefined ? String(titles[c]) : "");
    this.graphColour = "#0000ff";
    this.graphWidth = 1;
    this.ClearDataSet();
}

function CreateDataSet(columns, capacity, reduction, titleLine, digits, titles) {
    return new DataSet(columns, capacity, reduction, titleLine, digits, titles);
}

DataSet.prototype.ClearDataSet = function () {
    this.rows = [];
    this.stride = 1;
    this.offered = 0;
    this.tableText = null;
};

DataSet.prototype.AddData = function () {
    var offered = this.offered++;
    if (offered % this.stride !== 0)
        return;
    var row = new Array(this.columns);
    for (var c = 0; c < this.columns; c++)
        row[c] = Number(arguments[c]);
    this.rows.push(row);
    this.tableText = null;
    if (this.halving && this.rows.length >= this.capacity) {
        this.rows = this.rows.filter(function (r, i) { return i % 2 === 0; });
        this.stride *= 2;
    } else if (this.rows.length > this.capacity) {
        this.rows.shift();
    }
};

DataSet.prototype.TableText = function () {
    if (this.tableText !== null)
        return this.tableText;
    var digits = this.digits, lines = [];
    if (this.titleLine)
        lines.push(this.titles.join("\t"));
    for (var r = 0; r < this.rows.length; r++)
        lines.push(this.rows[r].map(function (v) { return isFinite(v) ? v.toPrecision(digits) : String(v); }).join("\t"));
    this.tableText = lines.join("\n");
    return this.tableText;
};

// The text area shows the rows; it is written only when they changed.
DataSet.prototype.UpdateTable = function (table) {
    if (table && table.value !== this.TableText())
        table.value = this.TableText();
};

// Every value column against time, scaled to fill the canvas; a shown canvas only.
DataSet.prototype.DrawGraph = function (canvas, colour, width) {
    if (colour !== undefined)
        this.graphColour = String(colour);
    if (width !== undefined)
        this.graphWidth = Number(width) || 1;
    if (!canvas || !canvas.getContext || (canvas.style && canvas.style.display === "none"))
        return;
    var ctx = canvas.getContext("2d"), margin = 8;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    ctx.strokeStyle = "#808080";
    ctx.lineWidth = 1;
    ctx.strokeRect(0.5, 0.5, canvas.width - 1, canvas.height - 1);
    var t0 = Infinity, t1 = -Infinity, v0 = Infinity, v1 = -Infinity, r, c;
    for (r = 0; r < this.rows.length; r++) {
        var row = this.rows[r];
        if (!isFinite(row[0]))
            continue;
        t0 = Math.min(t0, row[0]);
        t1 = Math.max(t1, row[0]);
        for (c = 1; c < this.columns; c++)
            if (isFinite(row[c])) {
                v0 = Math.min(v0, row[c]);
                v1 = Math.max(v1, row[c]);
            }
    }
    if (!(t1 > t0) || !(v1 >= v0))
        return;
    if (v1 - v0 < 1e-12) {
        v0 -= 0.5;
        v1 += 0.5;
    }
    var sx = (canvas.width - 2 * margin) / (t1 - t0), sy = (canvas.height - 2 * margin) / (v1 - v0);
    ctx.strokeStyle = this.graphColour;
    ctx.lineWidth = this.graphWidth;
    for (c = 1; c < this.columns; c++) {
        ctx.beginPath();
        var drawing = false;
        for (r = 0; r < this.rows.length; r++) {
            var t = this.rows[r][0], v = this.rows[r][c];
            if (!isFinite(t) || !isFinite(v)) {
                drawing = false;
                continue;
            }
            var x = margin + (t - t0) * sx, y = canvas.height - margin - (v - v0) * sy;
            if (drawing)
                ctx.lineTo(x, y);
            else
                ctx.moveTo(x, y);
            drawing = true;
        }
        ctx.stroke();
    }
};

// Shows or hides the output's table and graph together; the answer is the expand button's
// new face: an up-pointing triangle while they are shown, a down-pointing one while hidden.
function ToggleDataDisplay(data, graph, table) {
    var show = !!table && table.style.display === "none";
    [graph, table].forEach(function (element) {
        if (element)
            element.style.display = show ? "" : "none";
    });
    if (show && data) {
        data.UpdateTable(table);
        data.DrawGraph(graph);
    }
    return show ? "\u25b2" : "\u25bc";
}

if (typeof module !== "undefined")
    Object.assign(module.exports, { RungeKuttaStepInfo: RungeKuttaStepInfo, RungeKutta: RungeKutta,
                                    startSimulation: startSimulation, stopSimulation: stopSimulation,
                                    restartSimulation: restartSimulation, simulationTick: simulationTick,
                                    CreateDataSet: CreateDataSet, ToggleDataDisplay: ToggleDataDisplay });

// --- Typeset formulas -------------------------------------------------------------------------
// A formula is laid out in screen pixels from its world anchor (ox, oy): every position below is
// an offset from the anchor's screen point, x to the right and y down, which the app computed
// from the sizes of the texts as this browser renders them. A value that is not a finite number
// draws nothing. Brackets take two corners of their box; the order tells the side: the far
// corner first (x1 > x2) draws an opening bracket, the near corner first a closing one.

function formulaPoint(TranMat, ox, oy, x, y) {
    if (!finitePoint(ox, oy) || !finitePoint(x, y))
        return null;
    var p = TranMat.apply(ox, oy);
    return new Point(p.x + x, p.y + y);
}

// A text with the top-left corner of its box at the offset.
function drawScreenStringOffset(TranMat, ctx, ox, oy, x, y, text, colour, font) {
    var p = formulaPoint(TranMat, ox, oy, x, y);
    if (!p)
        return;
    ctx.font = font;
    ctx.fillStyle = colour;
    ctx.textBaseline = "top";
    ctx.fillText(text, p.x, p.y);
    ctx.textBaseline = "alphabetic";
}

function drawScreenLineOffset(TranMat, ctx, ox, oy, x1, y1, x2, y2, colour, width) {
    var a = formulaPoint(TranMat, ox, oy, x1, y1);
    var b = formulaPoint(TranMat, ox, oy, x2, y2);
    if (!a || !b)
        return;
    strokeSegment(ctx, a, b, colour, width);
}

// The box of two corners as left, top, right, bottom, and its outer and inner sides.
function formulaBracketBox(TranMat, ox, oy, x1, y1, x2, y2) {
    var a = formulaPoint(TranMat, ox, oy, x1, y1);
    var b = formulaPoint(TranMat, ox, oy, x2, y2);
    if (!a || !b)
        return null;
    var box = { left: Math.min(a.x, b.x), top: Math.min(a.y, b.y), right: Math.max(a.x, b.x),
                bottom: Math.max(a.y, b.y) };
    // The side the bracket's ends stand on, and the side its bulge or tip points to.
    box.outer = x1 > x2 ? box.right : box.left;
    box.inner = x1 > x2 ? box.left : box.right;
    return box;
}

function drawParenthesisOffset(TranMat, ctx, ox, oy, x1, y1, x2, y2, colour, width) {
    var box = formulaBracketBox(TranMat, ox, oy, x1, y1, x2, y2);
    if (!box)
        return;
    ctx.beginPath();
    ctx.moveTo(box.outer, box.top);
    ctx.quadraticCurveTo(box.inner, (box.top + box.bottom) / 2, box.outer, box.bottom);
    ctx.strokeStyle = colour;
    ctx.lineWidth = width;
    ctx.stroke();
}

function drawCurlyBracketOffset(TranMat, ctx, ox, oy, x1, y1, x2, y2, colour, width) {
    var box = formulaBracketBox(TranMat, ox, oy, x1, y1, x2, y2);
    if (!box)
        return;
    var outer = box.outer, tip = box.inner;
    var spine = (box.left + box.right) / 2;
    var middle = (box.top + box.bottom) / 2;
    var quarter = (box.bottom - box.top) / 4;
    ctx.beginPath();
    ctx.moveTo(outer, box.top);
    ctx.quadraticCurveTo(spine, box.top, spine, box.top + quarter);
    ctx.lineTo(spine, middle - quarter / 2);
    ctx.quadraticCurveTo(spine, middle, tip, middle);
    ctx.quadraticCurveTo(spine, middle, spine, middle + quarter / 2);
    ctx.lineTo(spine, box.bottom - quarter);
    ctx.quadraticCurveTo(spine, box.bottom, outer, box.bottom);
    ctx.strokeStyle = colour;
    ctx.lineWidth = width;
    ctx.stroke();
}

// The width in pixels of the text in the CSS font, as this browser renders it; 0 when the
// context cannot tell. Every frame asks again for the same few texts: each is measured once.
var screenTextWidths = {};

function screenTextWidth(ctx, text, font) {
    var key = font + "\u0000" + text;
    if (Object.prototype.hasOwnProperty.call(screenTextWidths, key))
        return screenTextWidths[key];
    var previous = ctx.font;
    ctx.font = font;
    var metrics = ctx.measureText(text);
    if (typeof previous === "string")
        ctx.font = previous;
    var width = metrics && isFinite(metrics.width) ? metrics.width : 0;
    screenTextWidths[key] = width;
    return width;
}
