-- Tables of the system administration module.
-- Codes are VARCHAR, dates VARCHAR(10) "yyyy-mm-dd", flags VARCHAR(1), amounts DOUBLE PRECISION.
-- Every column but the key is nullable and has no default: empty text and NULL mean
-- different things to some readers. No foreign keys: screens renumber and delete
-- parents in their own order.

-- Login identifiers and password hashes, one row per employee. One account per identifier,
-- held by the engine: the unique index compares as the login's lookup does (trailing blanks
-- ignored). An account without an identifier keeps ga_id NULL, of which there may be many;
-- no writer stores an empty one.
CREATE TABLE bimil (
  ga_sabn   VARCHAR(10) NOT NULL,
  ga_id     VARCHAR(20),
  ga_npas   VARCHAR(200),
  ga_pass   VARCHAR(20),
  ga_reps   VARCHAR(200),
  ga_date   VARCHAR(10),
  CONSTRAINT pk_bimil PRIMARY KEY (ga_sabn)
);
CREATE UNIQUE INDEX uq_bimil_ga_id ON bimil (ga_id);

-- Own company profile: row "00000" the company, row "01001" the seal picture.
CREATE TABLE pe100t (
  ad_clcd   VARCHAR(5) NOT NULL,
  ad_clnm   VARCHAR(100),
  ad_name   VARCHAR(100),
  ad_ennm   VARCHAR(100),
  ad_addr   VARCHAR(200),
  ad_upte   VARCHAR(100),
  ad_saup   VARCHAR(20),
  ad_jong   VARCHAR(100),
  ad_rpnm   VARCHAR(50),
  ad_sgnm   VARCHAR(20),
  ad_sgpo   VARCHAR(14),
  ad_mail   VARCHAR(100),
  ad_post   VARCHAR(5),
  ad_logo   BLOB,
  ad_segm   VARCHAR(10),
  CONSTRAINT pk_pe100t PRIMARY KEY (ad_clcd)
);

-- Menu rights of an employee, at most one row per employee.
CREATE TABLE ad101t (
  ad_sabn   VARCHAR(10) NOT NULL,
  ad_pow    VARCHAR(1),
  ad_tra    VARCHAR(1),
  ad_trm    VARCHAR(1),
  ad_med    VARCHAR(1),
  ad_mem    VARCHAR(1),
  ad_cst    VARCHAR(1),
  ad_csm    VARCHAR(1),
  ad_cod    VARCHAR(1),
  ad_com    VARCHAR(1),
  ad_per    VARCHAR(1),
  ad_pem    VARCHAR(1),
  ad_fin    VARCHAR(1),
  ad_fim    VARCHAR(1),
  ad_onl    VARCHAR(1),
  ad_onm    VARCHAR(1),
  ad_bus    VARCHAR(1),
  ad_bum    VARCHAR(1),
  ad_can    VARCHAR(1),
  CONSTRAINT pk_ad101t PRIMARY KEY (ad_sabn)
);

-- Screen rights of an employee.
CREATE TABLE ad102t (
  ad_sabn   VARCHAR(10) NOT NULL,
  ad_fmnm   VARCHAR(50) NOT NULL,
  ad_kubn   VARCHAR(1) NOT NULL,
  ad_fmid   VARCHAR(10),
  ad_skil   VARCHAR(1),
  ad_powe   VARCHAR(1),
  ad_inse   VARCHAR(1),
  ad_mode   VARCHAR(1),
  ad_dele   VARCHAR(1),
  ad_prin   VARCHAR(1),
  ad_exce   VARCHAR(1),
  ad_appr   VARCHAR(1),
  ad_canc   VARCHAR(1),
  CONSTRAINT pk_ad102t PRIMARY KEY (ad_sabn, ad_fmnm, ad_kubn)
);
CREATE INDEX ad102t_ad_sabn_ad_fmid ON ad102t (ad_sabn, ad_fmid);
CREATE INDEX ad102t_ad_kubn_ad_fmnm ON ad102t (ad_kubn, ad_fmnm);

-- Personal menu entries.
CREATE TABLE ad105t (
  ad_sabn   VARCHAR(10) NOT NULL,
  ad_fmnm   VARCHAR(20) NOT NULL,
  ad_kubn   VARCHAR(1) NOT NULL,
  ad_titl   VARCHAR(100),
  CONSTRAINT pk_ad105t PRIMARY KEY (ad_sabn, ad_fmnm, ad_kubn)
);

-- Registered system users.
CREATE TABLE ad106t (
  ad_sabn   VARCHAR(10) NOT NULL,
  CONSTRAINT pk_ad106t PRIMARY KEY (ad_sabn)
);

-- Screen rights of a permission group.
CREATE TABLE ad107t (
  ad_grup   VARCHAR(20) NOT NULL,
  ad_fmnm   VARCHAR(20) NOT NULL,
  ad_kubn   VARCHAR(1) NOT NULL,
  ad_fmid   VARCHAR(10),
  ad_skil   VARCHAR(1),
  ad_powe   VARCHAR(1),
  ad_inse   VARCHAR(1),
  ad_mode   VARCHAR(1),
  ad_dele   VARCHAR(1),
  ad_prin   VARCHAR(1),
  ad_exce   VARCHAR(1),
  ad_appr   VARCHAR(1),
  ad_canc   VARCHAR(1),
  CONSTRAINT pk_ad107t PRIMARY KEY (ad_grup, ad_fmnm, ad_kubn)
);

-- Screen registry.
CREATE TABLE adform (
  ad_kubn   VARCHAR(1) NOT NULL,
  ad_fmnm   VARCHAR(10) NOT NULL,
  ad_titl   VARCHAR(100),
  ad_skil   VARCHAR(1),
  ad_fmid   VARCHAR(4),
  ad_mana   VARCHAR(1),
  ad_stat   VARCHAR(1),
  CONSTRAINT pk_adform PRIMARY KEY (ad_kubn, ad_fmnm)
);
CREATE INDEX adform_ad_fmnm ON adform (ad_fmnm);

-- Approver title lists printed as approval boxes.
CREATE TABLE ae015t (
  cd_ilno   VARCHAR(2) NOT NULL,
  cd_name   VARCHAR(100),
  cd_list   VARCHAR(200),
  CONSTRAINT pk_ae015t PRIMARY KEY (cd_ilno)
);

-- Month closing per kind; a month without a row is open.
CREATE TABLE dblock (
  tr_kubn   VARCHAR(2) NOT NULL,
  tr_yymm   VARCHAR(6) NOT NULL,
  tr_lock   VARCHAR(10),
  tr_kunm   VARCHAR(50),
  CONSTRAINT pk_dblock PRIMARY KEY (tr_kubn, tr_yymm)
);

-- Permission groups.
CREATE TABLE ad104t (
  ad_code   VARCHAR(3) NOT NULL,
  ad_cdnm   VARCHAR(50),
  CONSTRAINT pk_ad104t PRIMARY KEY (ad_code)
);
