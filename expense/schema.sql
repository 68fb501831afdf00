-- Tables of the expenses module.
-- Codes are VARCHAR, dates VARCHAR(10) "yyyy-mm-dd", flags VARCHAR(1), amounts DOUBLE PRECISION.
-- Every column but the key is nullable and has no default: empty text and NULL mean
-- different things to some readers. No foreign keys: screens renumber and delete
-- parents in their own order.

-- Corporate cards.
CREATE TABLE facardt (
  ca_yymm   VARCHAR(6) NOT NULL,
  ca_ilno   VARCHAR(4) NOT NULL,
  ca_cdno   VARCHAR(30),
  ca_cdnm   VARCHAR(50),
  ca_resb   VARCHAR(6),
  ca_slsb   VARCHAR(6),
  ca_slbn   VARCHAR(10),
  ca_sltm   VARCHAR(10),
  ca_neyg   VARCHAR(200),
  ca_wjcd   VARCHAR(5),
  ca_jidt   VARCHAR(10),
  ca_stdt   VARCHAR(10),
  ca_bndt   VARCHAR(10),
  ca_gobn   VARCHAR(10),
  ca_gotm   VARCHAR(10),
  ca_alll   VARCHAR(1),
  CONSTRAINT pk_facardt PRIMARY KEY (ca_yymm, ca_ilno)
);
CREATE INDEX facardt_ca_cdno ON facardt (ca_cdno);
CREATE INDEX facardt_ca_slbn_ca_sltm ON facardt (ca_slbn, ca_sltm);
CREATE INDEX facardt_ca_cdnm ON facardt (ca_cdnm);

-- Expense accounts and items.
CREATE TABLE kb010t (
  kb_accd   VARCHAR(5) NOT NULL,
  kb_acnm   VARCHAR(100),
  kb_stat   VARCHAR(10),
  kb_term   VARCHAR(10),
  kb_hccd   VARCHAR(20),
  kb_inte   VARCHAR(10),
  CONSTRAINT pk_kb010t PRIMARY KEY (kb_accd)
);

-- Expense vouchers; serial per month and proposer, line per voucher.
CREATE TABLE kb210t (
  kb_yymm   VARCHAR(6) NOT NULL,
  kb_sabn   VARCHAR(10) NOT NULL,
  kb_ilno   VARCHAR(4) NOT NULL,
  kb_lino   VARCHAR(4) NOT NULL,
  kb_bncd   VARCHAR(10),
  kb_tmcd   VARCHAR(10),
  kb_kubn   VARCHAR(1),
  kb_accd   VARCHAR(5),
  kb_bldt   VARCHAR(10),
  kb_stdt   VARCHAR(10),
  kb_sgdt   VARCHAR(10),
  kb_ysbc   VARCHAR(4),
  kb_ystc   VARCHAR(4),
  kb_yssa   VARCHAR(6),
  kb_titl   VARCHAR(50),
  kb_jubn   VARCHAR(1),
  kb_amnt   DOUBLE PRECISION,
  kb_vamt   DOUBLE PRECISION,
  kb_vast   VARCHAR(1),
  kb_wjst   VARCHAR(1),
  kb_wjcd   VARCHAR(5),
  kb_grcd   VARCHAR(5),
  kb_cdno   VARCHAR(30),
  kb_dnin   VARCHAR(50),
  kb_tain   VARCHAR(50),
  kb_jnso   VARCHAR(50),
  kb_sudn   VARCHAR(10),
  kb_stti   VARCHAR(5),
  kb_enti   VARCHAR(5),
  kb_stjs   VARCHAR(25),
  kb_enjs   VARCHAR(25),
  kb_juhg   DOUBLE PRECISION,
  kb_krno   VARCHAR(10),
  kb_insa   VARCHAR(6),
  kb_mosa   VARCHAR(6),
  kb_adno   VARCHAR(20),
  CONSTRAINT pk_kb210t PRIMARY KEY (kb_yymm, kb_sabn, kb_ilno, kb_lino)
);
CREATE INDEX kb210t_yymm_bncd_tmcd_accd ON kb210t (kb_yymm, kb_bncd, kb_tmcd, kb_accd);
CREATE INDEX kb210t_bncd_tmcd_krno_kubn ON kb210t (kb_bncd, kb_tmcd, kb_krno, kb_kubn);
CREATE INDEX kb210t_kb_sabn ON kb210t (kb_sabn);
CREATE INDEX kb210t_kb_accd ON kb210t (kb_accd);

-- Sub-items of an expense item.
CREATE TABLE kb011t (
  kb_accd   VARCHAR(5) NOT NULL,
  kb_incd   VARCHAR(1) NOT NULL,
  kb_innm   VARCHAR(20),
  kb_stat   VARCHAR(10),
  CONSTRAINT pk_kb011t PRIMARY KEY (kb_accd, kb_incd)
);

-- Yearly expense budgets.
CREATE TABLE kb020t (
  kb_year   VARCHAR(4) NOT NULL,
  kb_bncd   VARCHAR(4) NOT NULL,
  kb_tmcd   VARCHAR(4) NOT NULL,
  kb_accd   VARCHAR(5) NOT NULL,
  CONSTRAINT pk_kb020t PRIMARY KEY (kb_year, kb_bncd, kb_tmcd, kb_accd)
);
CREATE INDEX kb020t_kb_accd ON kb020t (kb_accd);

-- Yearly expense budgets (second set).
CREATE TABLE kb021t (
  kb_year   VARCHAR(4) NOT NULL,
  kb_bncd   VARCHAR(4) NOT NULL,
  kb_tmcd   VARCHAR(4) NOT NULL,
  kb_accd   VARCHAR(5) NOT NULL,
  CONSTRAINT pk_kb021t PRIMARY KEY (kb_year, kb_bncd, kb_tmcd, kb_accd)
);
CREATE INDEX kb021t_kb_accd ON kb021t (kb_accd);

-- Monthly expense budgets.
CREATE TABLE kb110t (
  kb_year   VARCHAR(4) NOT NULL,
  kb_mnth   VARCHAR(2) NOT NULL,
  kb_bncd   VARCHAR(4) NOT NULL,
  kb_tmcd   VARCHAR(4) NOT NULL,
  kb_accd   VARCHAR(5) NOT NULL,
  kb_amnt   DOUBLE PRECISION,
  CONSTRAINT pk_kb110t PRIMARY KEY (kb_year, kb_mnth, kb_bncd, kb_tmcd, kb_accd)
);
CREATE INDEX kb110t_year_bncd_tmcd_accd ON kb110t (kb_year, kb_bncd, kb_tmcd, kb_accd);
CREATE INDEX kb110t_kb_accd ON kb110t (kb_accd);

-- Monthly expense budget lines.
CREATE TABLE kb120t (
  kb_year   VARCHAR(4) NOT NULL,
  kb_mnth   VARCHAR(2) NOT NULL,
  kb_bncd   VARCHAR(4) NOT NULL,
  kb_tmcd   VARCHAR(4) NOT NULL,
  kb_accd   VARCHAR(5) NOT NULL,
  kb_lino   VARCHAR(2) NOT NULL,
  kb_amnt   DOUBLE PRECISION,
  kb_sauu   VARCHAR(100),
  CONSTRAINT pk_kb120t PRIMARY KEY (kb_year, kb_mnth, kb_bncd, kb_tmcd, kb_accd, kb_lino)
);

-- Progress-cost budgets per team and job. No key: a job's budget is the sum of its rows.
CREATE TABLE kb130t (
  kb_bncd   VARCHAR(4),
  kb_tmcd   VARCHAR(4),
  kb_krno   VARCHAR(10),
  kb_amnt   DOUBLE PRECISION
);
CREATE INDEX kb130t_kb_bncd_kb_tmcd_kb_krno ON kb130t (kb_bncd, kb_tmcd, kb_krno);

-- Expense approvers per employee.
CREATE TABLE kb301t (
  kb_sabn   VARCHAR(6) NOT NULL,
  kb_exsa   VARCHAR(6) NOT NULL,
  CONSTRAINT pk_kb301t PRIMARY KEY (kb_sabn, kb_exsa)
);
CREATE INDEX kb301t_kb_exsa ON kb301t (kb_exsa);

-- Private-car travel cost rule: a single row, no key.
CREATE TABLE kb302t (
  kb_kubn   VARCHAR(1),
  kb_stkm   DOUBLE PRECISION,
  kb_stam   DOUBLE PRECISION,
  kb_enkm   DOUBLE PRECISION,
  kb_enam   DOUBLE PRECISION
);

-- Expense approvers per team.
CREATE TABLE kb303t (
  kb_bncd   VARCHAR(6) NOT NULL,
  kb_tmcd   VARCHAR(6) NOT NULL,
  kb_exsa   VARCHAR(6) NOT NULL,
  CONSTRAINT pk_kb303t PRIMARY KEY (kb_bncd, kb_tmcd, kb_exsa)
);
CREATE INDEX kb303t_kb_exsa ON kb303t (kb_exsa);
