-- Tables of the bus advertising module.
-- Codes are VARCHAR, dates VARCHAR(10) "yyyy-mm-dd", flags VARCHAR(1), amounts DOUBLE PRECISION.
-- Every column but the key is nullable and has no default: empty text and NULL mean
-- different things to some readers. No foreign keys: screens renumber and delete
-- parents in their own order.

-- Bus advertising contracts.
CREATE TABLE bs110t (
  bs_year   VARCHAR(4) NOT NULL,
  bs_mnth   VARCHAR(2) NOT NULL,
  bs_ilno   VARCHAR(3) NOT NULL,
  bs_clcd   VARCHAR(5),
  bs_brcd   VARCHAR(3),
  bs_desc   VARCHAR(100),
  bs_ujku   VARCHAR(1),
  bs_ujcd   VARCHAR(3),
  bs_ctno   VARCHAR(30),
  bs_ctdt   VARCHAR(10),
  bs_stdt   VARCHAR(10),
  bs_endt   VARCHAR(10),
  bs_mnsu   VARCHAR(4),
  bs_amnt   DOUBLE PRECISION,
  bs_amvt   DOUBLE PRECISION,
  bs_hisu   VARCHAR(6),
  bs_sabn   VARCHAR(6),
  bs_bncd   VARCHAR(4),
  bs_tmcd   VARCHAR(4),
  bs_dhcd   VARCHAR(5),
  bs_dhmt   DOUBLE PRECISION,
  bs_ctok   VARCHAR(1),
  bs_cgok   VARCHAR(1),
  bs_bsok   VARCHAR(1),
  bs_adok   VARCHAR(1),
  CONSTRAINT pk_bs110t PRIMARY KEY (bs_year, bs_mnth, bs_ilno)
);
CREATE INDEX bs110t_bs_clcd ON bs110t (bs_clcd);
CREATE INDEX bs110t_bs_ujku_bs_ujcd ON bs110t (bs_ujku, bs_ujcd);

-- Buses.
CREATE TABLE bs302t (
  bs_mscd   VARCHAR(5) NOT NULL,
  bs_nsno   VARCHAR(20) NOT NULL,
  bs_sbno   VARCHAR(10) NOT NULL,
  bs_bs01   VARCHAR(20) NOT NULL,
  bs_bs02   VARCHAR(50),
  bs_nsnm   VARCHAR(50),
  bs_bsku   VARCHAR(10),
  bs_stat   VARCHAR(10),
  bs_endd   VARCHAR(10),
  bs_endt   VARCHAR(10),
  CONSTRAINT pk_bs302t PRIMARY KEY (bs_mscd, bs_nsno, bs_sbno, bs_bs01)
);
CREATE INDEX bs302t_bs_endt ON bs302t (bs_endt);

-- Billing lines of a bus contract.
CREATE TABLE bs120t (
  bs_year   VARCHAR(4) NOT NULL,
  bs_mnth   VARCHAR(2) NOT NULL,
  bs_ilno   VARCHAR(3) NOT NULL,
  bs_cgno   VARCHAR(3) NOT NULL,
  bs_desc   VARCHAR(100),
  bs_amnt   DOUBLE PRECISION,
  bs_amvt   DOUBLE PRECISION,
  bs_cgdt   VARCHAR(10),
  bs_cgst   VARCHAR(1),
  CONSTRAINT pk_bs120t PRIMARY KEY (bs_year, bs_mnth, bs_ilno, bs_cgno)
);

-- Collections of a billing line.
CREATE TABLE bs130t (
  bs_year   VARCHAR(4) NOT NULL,
  bs_mnth   VARCHAR(2) NOT NULL,
  bs_ilno   VARCHAR(3) NOT NULL,
  bs_sgno   VARCHAR(3) NOT NULL,
  bs_sgil   VARCHAR(3) NOT NULL,
  bs_amnt   DOUBLE PRECISION,
  bs_amvt   DOUBLE PRECISION,
  bs_sgsa   VARCHAR(6),
  bs_desc   VARCHAR(50),
  bs_sgdt   VARCHAR(10),
  bs_insa   VARCHAR(6),
  bs_mosa   VARCHAR(6),
  bs_sgst   VARCHAR(1),
  CONSTRAINT pk_bs130t PRIMARY KEY (bs_year, bs_mnth, bs_ilno, bs_sgno, bs_sgil)
);

-- Bus postings.
CREATE TABLE bs210t (
  bs_mscd   VARCHAR(5) NOT NULL,
  bs_ctno   VARCHAR(9) NOT NULL,
  bs_ilno   VARCHAR(5) NOT NULL,
  bs_nsno   VARCHAR(20),
  bs_sbno   VARCHAR(10),
  bs_bs01   VARCHAR(20),
  bs_stdt   VARCHAR(10),
  bs_endt   VARCHAR(10),
  bs_area   VARCHAR(3),
  bs_work   VARCHAR(3),
  bs_posi   VARCHAR(3),
  bs_adve   VARCHAR(50),
  bs_bsku   VARCHAR(10),
  bs_amnt   DOUBLE PRECISION,
  CONSTRAINT pk_bs210t PRIMARY KEY (bs_mscd, bs_ctno, bs_ilno)
);
CREATE INDEX bs210t_bs_ctno ON bs210t (bs_ctno);
CREATE INDEX bs210t_bus_posi_endt ON bs210t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_posi, bs_endt);
CREATE INDEX bs210t_bs_posi ON bs210t (bs_posi);
CREATE INDEX bs210t_bs_area ON bs210t (bs_area);
CREATE INDEX bs210t_bs_endt ON bs210t (bs_endt);

-- Bus code list.
CREATE TABLE bs304t (
  bs_kubn   VARCHAR(1) NOT NULL,
  bs_code   VARCHAR(3) NOT NULL,
  bs_name   VARCHAR(50),
  CONSTRAINT pk_bs304t PRIMARY KEY (bs_kubn, bs_code)
);
CREATE INDEX bs304t_bs_name ON bs304t (bs_name);

-- Bus code list.
CREATE TABLE bs305t (
  bs_kubn   VARCHAR(1) NOT NULL,
  bs_code   VARCHAR(3) NOT NULL,
  bs_name   VARCHAR(50),
  CONSTRAINT pk_bs305t PRIMARY KEY (bs_kubn, bs_code)
);
CREATE INDEX bs305t_bs_name ON bs305t (bs_name);

-- Bus code list.
CREATE TABLE bs307t (
  bs_kubn   VARCHAR(1) NOT NULL,
  bs_code   VARCHAR(3) NOT NULL,
  bs_name   VARCHAR(50),
  CONSTRAINT pk_bs307t PRIMARY KEY (bs_kubn, bs_code)
);
CREATE INDEX bs307t_bs_name ON bs307t (bs_name);
