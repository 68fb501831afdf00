-- Tables of the application core module.
-- Codes are VARCHAR, dates VARCHAR(10) "yyyy-mm-dd", flags VARCHAR(1), amounts DOUBLE PRECISION.
-- Every column but the key is nullable and has no default: empty text and NULL mean
-- different things to some readers. No foreign keys: screens renumber and delete
-- parents in their own order.

-- Company options: one row, tr_kubn "01".
CREATE TABLE trcont (
  tr_kubn   VARCHAR(2) NOT NULL,
  tr_dat1   VARCHAR(1),
  tr_ret2   VARCHAR(1),
  tr_ret3   VARCHAR(1),
  tr_ret4   VARCHAR(20),
  tr_ret5   VARCHAR(1),
  tr_ret6   VARCHAR(1),
  tr_ret7   VARCHAR(10),
  tr_logo   VARCHAR(200),
  tr_bkph   VARCHAR(255),
  tr_tlid   VARCHAR(20),
  tr_exsb   VARCHAR(10),
  CONSTRAINT pk_trcont PRIMARY KEY (tr_kubn)
);
