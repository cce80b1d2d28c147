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
