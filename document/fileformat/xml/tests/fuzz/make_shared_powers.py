#!/usr/bin/env python3
"""Writes the HexFormFuzz seeds of shared-power graphs: x^x nested LEVELS deep, where both
operands of every power are one node. The bytes grow by a few dozen a level while a walk that
goes through the graph as a tree meets 2^(LEVELS + 1) - 1 nodes, so the reader must refuse
them by their unshared size.

Layout (little-endian int32 words unless said): N + 1, the holder kind (1, a scalar), then a
scalar record: number kind, double value, object reference. A reference is the object's number;
at its first occurrence the object's record follows: type code, sign hint, payload.
  power (17):    two scalar records
  variable (8):  five flag words, the assigned expression (a scalar record), the name (kind 0,
                 a count of UTF-16 units, the units), value kind, double value
  integer (1):   a sign byte, a limb count, 16-bit limbs
A seed is the byte 0x01 (the target computes the count and CRC) and the hexadecimal text.

Usage: make_shared_powers.py [LEVELS ...]   (default: 20 40); the seeds go to corpus/hex.
"""
import pathlib
import struct
import sys


def i32(value):
    return struct.pack('<i', value)


def scalar(reference, value=1.0):
    return i32(0) + struct.pack('<d', value) + i32(reference)


def shared_powers(levels):
    body = b''
    for number in range(1, levels + 1):
        # The scalar naming this power for the first time (the holder's, or the first operand
        # of the power above); its second operands follow from the inside out below.
        body += scalar(number) + i32(17) + i32(0)
    x = levels + 1
    zero = levels + 2
    body += scalar(x)
    body += i32(8) + i32(0) + i32(0) * 5 + scalar(zero, 0.0)
    body += i32(1) + i32(0) + b'\x00' + i32(1) + struct.pack('<H', 0)
    body += i32(0) + i32(1) + 'x'.encode('utf-16-le') + i32(0) + struct.pack('<d', 1.0)
    # Each power's second operand names its first again.
    for number in range(levels + 1, 1, -1):
        body += scalar(number)
    # The first scalar record above is the holder's own.
    return i32(levels + 3) + i32(1) + body


def main():
    levels = [int(arg) for arg in sys.argv[1:]] or [20, 40]
    corpus = pathlib.Path(__file__).resolve().parent / 'corpus' / 'hex'
    for level in levels:
        data = shared_powers(level)
        with open(corpus / f'shared_powers_{level}.bin', 'wb') as out:
            out.write(b'\x01' + data.hex().encode('ascii'))


if __name__ == '__main__':
    main()
