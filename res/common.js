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

// The value a fraction t of the way from a to b; points go coordinate by coordinate.
function lerp(a, b, t) {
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

if (typeof module !== "undefined")
    module.exports = { infinity: infinity, indeterminate: indeterminate, safePow: safePow, Point: Point, lerp: lerp,
                       TransformMatrix: TransformMatrix, worldToCanvas: worldToCanvas, WorldBox: WorldBox,
                       drawPoint: drawPoint, drawString: drawString };
