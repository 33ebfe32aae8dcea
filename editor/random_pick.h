#pragma once

namespace mordwick {

// The record index that a random number gives: scaled is r x 1,000,000 for 0 <= r < 1. It is
// rounded to the nearest whole number, halves to the even one, and taken modulo 1581, the index of
// the last record, so the last record is never picked.
int randomPickIndex(double scaled);

// Reseeds from the clock at every call and draws one single-precision r.
int drawRandomRecordIndex();

}
