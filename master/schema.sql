-- Tables of the master data module.
-- Codes are VARCHAR, dates VARCHAR(10) "yyyy-mm-dd", flags VARCHAR(1), amounts DOUBLE PRECISION.
-- Every column but the key is nullable and has no default: empty text and NULL mean
-- different things to some readers. No foreign keys: screens renumber and delete
-- parents in their own order.

-- Every counterparty; the first letter of the code is its kind.
CREATE TABLE client (
  ad_clcd   VARCHAR(10) NOT NULL,
  ad_clnm   VARCHAR(100),
  ad_gucd   VARCHAR(5),
  ad_ennm   VARCHAR(40),
  ad_saup   VARCHAR(20),
  ad_name   VARCHAR(100),
  ad_post   VARCHAR(7),
  ad_juso1  VARCHAR(200),
  ad_juso2  VARCHAR(200),
  ad_phon   VARCHAR(30),
  ad_faxi   VARCHAR(30),
  ad_home   VARCHAR(100),
  ad_upte   VARCHAR(100),
  ad_jong   VARCHAR(100),
  ad_date   VARCHAR(10),
  ad_chek   VARCHAR(1),
  ad_segm   VARCHAR(20),
  ad_jick   VARCHAR(1),
  ad_stat   VARCHAR(1),
  ad_naku   VARCHAR(1),
  ad_youl   VARCHAR(1),
  ad_bncd   VARCHAR(10),
  ad_tmcd   VARCHAR(10),
  ad_sabn   VARCHAR(10),
  ad_prod   VARCHAR(4),
  ad_bigo   VARCHAR(500),
  ad_bknm   VARCHAR(50),
  ad_bkno   VARCHAR(50),
  ad_bklm   VARCHAR(50),
  ad_sgnm   VARCHAR(50),
  ad_mail   VARCHAR(100),
  ad_sgpo   VARCHAR(30),
  ad_work   VARCHAR(150),
  ad_addr   VARCHAR(200),
  ad_kubn   VARCHAR(1),
  CONSTRAINT pk_client PRIMARY KEY (ad_clcd)
);
CREATE INDEX client_ad_clnm ON client (ad_clnm);
CREATE INDEX client_ad_saup ON client (ad_saup);
CREATE INDEX client_ad_prod ON client (ad_prod);
CREATE INDEX client_ad_gucd ON client (ad_gucd);

-- Brands of an advertiser; "000" is the corporate brand.
CREATE TABLE brand (
  br_clcd   VARCHAR(10) NOT NULL,
  br_brcd   VARCHAR(5) NOT NULL,
  br_brnm   VARCHAR(100),
  br_bncd   VARCHAR(10),
  br_tmcd   VARCHAR(10),
  br_sabn   VARCHAR(10),
  CONSTRAINT pk_brand PRIMARY KEY (br_clcd, br_brcd)
);

-- Contact persons of a client, serial per client.
CREATE TABLE tr095t (
  jg_clcd   VARCHAR(5) NOT NULL,
  jg_ilno   VARCHAR(3) NOT NULL,
  jg_bunm   VARCHAR(100),
  jg_name   VARCHAR(50),
  jg_phon   VARCHAR(30),
  jg_hand   VARCHAR(30),
  jg_faxx   VARCHAR(30),
  jg_male   VARCHAR(100),
  CONSTRAINT pk_tr095t PRIMARY KEY (jg_clcd, jg_ilno)
);

-- Employees.
CREATE TABLE pe101t (
  pe_sabn   VARCHAR(10) NOT NULL,
  pe_name   VARCHAR(50),
  pe_nmhn   VARCHAR(50),
  pe_nmen   VARCHAR(50),
  pe_bncd   VARCHAR(10),
  pe_tmcd   VARCHAR(10),
  pe_jicw   VARCHAR(2),
  pe_jicm   VARCHAR(50),
  pe_jicg   VARCHAR(2),
  pe_jccd   VARCHAR(10),
  pe_chyg   VARCHAR(20),
  pe_stdt   VARCHAR(10),
  pe_endt   VARCHAR(10),
  pe_jmin   VARCHAR(14),
  pe_bday   VARCHAR(10),
  pe_bkub   VARCHAR(1),
  pe_thom   VARCHAR(20),
  pe_tcor   VARCHAR(20),
  pe_than   VARCHAR(20),
  pe_pos1   VARCHAR(10),
  pe_add1   VARCHAR(200),
  pe_pos2   VARCHAR(10),
  pe_add2   VARCHAR(200),
  CONSTRAINT pk_pe101t PRIMARY KEY (pe_sabn)
);
CREATE INDEX pe101t_pe_name ON pe101t (pe_name);
CREATE INDEX pe101t_pe_bncd_pe_tmcd ON pe101t (pe_bncd, pe_tmcd);
CREATE INDEX pe101t_pe_endt ON pe101t (pe_endt);

-- Employee photos, at most one per employee.
CREATE TABLE pe102t (
  pe_sabn   VARCHAR(10) NOT NULL,
  pe_imag   BLOB,
  CONSTRAINT pk_pe102t PRIMARY KEY (pe_sabn)
);

-- Headquarters (divisions).
CREATE TABLE pe200t (
  pe_bncd   VARCHAR(10) NOT NULL,
  pe_endt   VARCHAR(10),
  pe_stdt   VARCHAR(10),
  pe_bnnm   VARCHAR(100),
  pe_bnjg   VARCHAR(10),
  pe_stat   VARCHAR(1),
  CONSTRAINT pk_pe200t PRIMARY KEY (pe_bncd)
);
CREATE INDEX pe200t_pe_bnjg ON pe200t (pe_bnjg);

-- History of stopped headquarters.
CREATE TABLE pe202t (
  pe_bncd   VARCHAR(10) NOT NULL,
  pe_endt   VARCHAR(10) NOT NULL,
  pe_stdt   VARCHAR(10),
  pe_bnnm   VARCHAR(30),
  pe_bnjg   VARCHAR(10),
  CONSTRAINT pk_pe202t PRIMARY KEY (pe_bncd, pe_endt)
);

-- Teams within a headquarters.
CREATE TABLE pe201t (
  pe_bncd   VARCHAR(10) NOT NULL,
  pe_tmcd   VARCHAR(10) NOT NULL,
  pe_endt   VARCHAR(10),
  pe_stdt   VARCHAR(10),
  pe_tmnm   VARCHAR(100),
  pe_tmjg   VARCHAR(10),
  pe_stat   VARCHAR(1),
  CONSTRAINT pk_pe201t PRIMARY KEY (pe_bncd, pe_tmcd)
);
CREATE INDEX pe201t_pe_tmcd ON pe201t (pe_tmcd);
CREATE INDEX pe201t_pe_tmjg ON pe201t (pe_tmjg);

-- History of stopped teams.
CREATE TABLE pe203t (
  pe_bncd   VARCHAR(10) NOT NULL,
  pe_tmcd   VARCHAR(10) NOT NULL,
  pe_endt   VARCHAR(10) NOT NULL,
  pe_stdt   VARCHAR(10),
  pe_tmnm   VARCHAR(30),
  pe_tmjg   VARCHAR(10),
  CONSTRAINT pk_pe203t PRIMARY KEY (pe_bncd, pe_tmcd, pe_endt)
);

-- Function codes.
CREATE TABLE pe301t (
  pe_jccd   VARCHAR(2) NOT NULL,
  pe_jcnm   VARCHAR(30),
  CONSTRAINT pk_pe301t PRIMARY KEY (pe_jccd)
);

-- Position codes.
CREATE TABLE pe302t (
  pe_jicw   VARCHAR(2) NOT NULL,
  pe_jinm   VARCHAR(30),
  CONSTRAINT pk_pe302t PRIMARY KEY (pe_jicw)
);

-- Grade codes.
CREATE TABLE pe303t (
  pe_jicg   VARCHAR(2) NOT NULL,
  pe_jigm   VARCHAR(30),
  CONSTRAINT pk_pe303t PRIMARY KEY (pe_jicg)
);
