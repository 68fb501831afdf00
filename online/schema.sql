-- Tables of the online advertising module.
-- Codes are VARCHAR, dates VARCHAR(10) "yyyy-mm-dd", flags VARCHAR(1), amounts DOUBLE PRECISION.
-- Every column but the key is nullable and has no default: empty text and NULL mean
-- different things to some readers. No foreign keys: screens renumber and delete
-- parents in their own order.

-- Banner projects.
CREATE TABLE me510t (
  in_prno   VARCHAR(9) NOT NULL,
  in_clcd   VARCHAR(5),
  in_brcd   VARCHAR(3),
  in_desc   VARCHAR(200),
  in_aesb   VARCHAR(10),
  in_aetm   VARCHAR(10),
  in_aebn   VARCHAR(10),
  in_indt   VARCHAR(10),
  in_insb   VARCHAR(6),
  in_mosb   VARCHAR(6),
  in_magm   VARCHAR(10),
  CONSTRAINT pk_me510t PRIMARY KEY (in_prno)
);
CREATE INDEX me510t_in_clcd ON me510t (in_clcd);
CREATE INDEX me510t_in_aebn_in_aetm ON me510t (in_aebn, in_aetm);
CREATE INDEX me510t_in_aesb ON me510t (in_aesb);

-- Banner billing ("00") and purchase settlement lines.
CREATE TABLE me530t (
  in_prno   VARCHAR(9) NOT NULL,
  in_ilno   VARCHAR(4) NOT NULL,
  in_dtno   VARCHAR(2) NOT NULL,
  in_yymm   VARCHAR(6),
  in_kubn   VARCHAR(10),
  in_cgcd   VARCHAR(5),
  in_dhcd   VARCHAR(5),
  in_dhul   DOUBLE PRECISION,
  in_desc   VARCHAR(200),
  in_jubn   VARCHAR(1),
  in_mscd   VARCHAR(5),
  in_vtsa   VARCHAR(1),
  in_sgku   VARCHAR(10),
  in_sgul   DOUBLE PRECISION,
  in_cgmt   DOUBLE PRECISION,
  in_cgvt   DOUBLE PRECISION,
  in_wjmt   DOUBLE PRECISION,
  in_wjvt   DOUBLE PRECISION,
  in_sumt   DOUBLE PRECISION,
  in_suvt   DOUBLE PRECISION,
  in_suul   DOUBLE PRECISION,
  in_dhmt   DOUBLE PRECISION,
  in_dhvt   DOUBLE PRECISION,
  in_cgdt   VARCHAR(10),
  in_jidt   VARCHAR(10),
  in_indt   VARCHAR(10),
  in_sett   VARCHAR(1),
  in_bknm   VARCHAR(50),
  in_bkno   VARCHAR(30),
  in_bklm   VARCHAR(50),
  in_cgst   VARCHAR(1),
  in_jist   VARCHAR(1),
  in_seqn   VARCHAR(2),
  in_insb   VARCHAR(6),
  in_mosb   VARCHAR(6),
  in_hmcd   VARCHAR(10),
  in_mecd   VARCHAR(6),
  CONSTRAINT pk_me530t PRIMARY KEY (in_prno, in_ilno, in_dtno)
);
CREATE INDEX me530t_in_cgcd ON me530t (in_cgcd);
CREATE INDEX me530t_in_mscd ON me530t (in_mscd);
CREATE INDEX me530t_in_kubn ON me530t (in_kubn);
CREATE INDEX me530t_in_cgdt ON me530t (in_cgdt);

-- Banner charges ("00") and their settlements.
CREATE TABLE me540t (
  in_prno   VARCHAR(9) NOT NULL,
  in_ilno   VARCHAR(4) NOT NULL,
  in_dtno   VARCHAR(2) NOT NULL,
  in_yymm   VARCHAR(6),
  in_kubn   VARCHAR(10),
  in_mscd   VARCHAR(5),
  in_desc   VARCHAR(200),
  in_vtsa   VARCHAR(1),
  in_sgku   VARCHAR(10),
  in_sgul   DOUBLE PRECISION,
  in_wjmt   DOUBLE PRECISION,
  in_wjvt   DOUBLE PRECISION,
  in_jidt   VARCHAR(10),
  in_indt   VARCHAR(10),
  in_sett   VARCHAR(1),
  in_bknm   VARCHAR(50),
  in_bkno   VARCHAR(30),
  in_bklm   VARCHAR(50),
  in_seqn   VARCHAR(2),
  in_insb   VARCHAR(6),
  in_mosb   VARCHAR(6),
  in_jist   VARCHAR(1),
  in_mscd2  VARCHAR(5),
  in_desc2  VARCHAR(100),
  in_vtsa2  VARCHAR(1),
  in_wjmt2  DOUBLE PRECISION,
  in_wjvt2  DOUBLE PRECISION,
  in_jidt2  VARCHAR(10),
  in_indt2  VARCHAR(10),
  in_insb2  VARCHAR(6),
  in_mosb2  VARCHAR(6),
  in_jist2  VARCHAR(1),
  in_mecd   VARCHAR(6),
  in_hmcd   VARCHAR(10),
  in_mecd2  VARCHAR(6),
  in_hmcd2  VARCHAR(10),
  in_sgku2  VARCHAR(10),
  in_sgul2  DOUBLE PRECISION,
  in_sgst2  VARCHAR(1),
  in_sgdt2  VARCHAR(10),
  CONSTRAINT pk_me540t PRIMARY KEY (in_prno, in_ilno, in_dtno)
);
CREATE INDEX me540t_in_mscd ON me540t (in_mscd);
CREATE INDEX me540t_in_kubn ON me540t (in_kubn);

-- Banner advance payments.
CREATE TABLE me550t (
  in_prno   VARCHAR(9) NOT NULL,
  in_ilno   VARCHAR(4) NOT NULL,
  in_yymm   VARCHAR(6),
  in_kubn   VARCHAR(10),
  in_mscd   VARCHAR(5),
  in_desc   VARCHAR(200),
  in_jidt   VARCHAR(10),
  in_indt   VARCHAR(10),
  in_sura   DOUBLE PRECISION,
  in_dnga   DOUBLE PRECISION,
  in_wjmt   DOUBLE PRECISION,
  in_wjvt   DOUBLE PRECISION,
  in_jist   VARCHAR(1),
  in_sett   VARCHAR(1),
  in_bknm   VARCHAR(50),
  in_bkno   VARCHAR(30),
  in_bklm   VARCHAR(50),
  in_seqn   VARCHAR(2),
  in_insb   VARCHAR(6),
  in_mosb   VARCHAR(6),
  in_vtsa   VARCHAR(1),
  in_sgdt   VARCHAR(10),
  in_sggt   VARCHAR(20),
  in_sgku   VARCHAR(10),
  in_sgul   DOUBLE PRECISION,
  in_hmcd   VARCHAR(10),
  in_mecd   VARCHAR(6),
  CONSTRAINT pk_me550t PRIMARY KEY (in_prno, in_ilno)
);
CREATE INDEX me550t_in_mscd ON me550t (in_mscd);
CREATE INDEX me550t_in_kubn ON me550t (in_kubn);

-- Online kind codes. No key: the kind check counts the rows of a code and must see duplicates.
CREATE TABLE me501t (
  in_kubn   VARCHAR(1),
  in_code   VARCHAR(10),
  in_cdnm   VARCHAR(100)
);
CREATE INDEX me501t_in_kubn_in_code ON me501t (in_kubn, in_code);

-- Keyword accounts per media company.
CREATE TABLE me502t (
  in_mscd   VARCHAR(5) NOT NULL,
  in_gjcd   VARCHAR(20) NOT NULL,
  in_clcd   VARCHAR(5),
  in_clnm   VARCHAR(100),
  in_jigb   VARCHAR(1),
  in_chng   VARCHAR(1),
  in_blku   VARCHAR(10),
  CONSTRAINT pk_me502t PRIMARY KEY (in_mscd, in_gjcd)
);

-- Products of a medium.
CREATE TABLE me503t (
  in_mecd   VARCHAR(6) NOT NULL,
  in_sbcd   VARCHAR(10) NOT NULL,
  in_sbnm   VARCHAR(100),
  in_youl   DOUBLE PRECISION,
  in_mddt   VARCHAR(10),
  in_bigo   VARCHAR(40),
  CONSTRAINT pk_me503t PRIMARY KEY (in_mecd, in_sbcd)
);

-- Online area codes.
CREATE TABLE me505t (
  in_kubn   VARCHAR(1) NOT NULL,
  in_code   VARCHAR(10) NOT NULL,
  in_cdnm   VARCHAR(100),
  CONSTRAINT pk_me505t PRIMARY KEY (in_kubn, in_code)
);

-- Keyword billing and charges.
CREATE TABLE me610t (
  in_yymm   VARCHAR(6) NOT NULL,
  in_ilno   VARCHAR(3) NOT NULL,
  in_chng   VARCHAR(10),
  in_kubn   VARCHAR(10),
  in_clcd   VARCHAR(5),
  in_brcd   VARCHAR(3),
  in_cgcd   VARCHAR(5),
  in_mscd   VARCHAR(5),
  in_gjcd   VARCHAR(20),
  in_mecd   VARCHAR(6),
  in_desc   VARCHAR(200),
  in_aebn   VARCHAR(10),
  in_aetm   VARCHAR(10),
  in_aesb   VARCHAR(10),
  in_cgmt   DOUBLE PRECISION,
  in_cgvt   DOUBLE PRECISION,
  in_cgdt   VARCHAR(10),
  in_hnmt   DOUBLE PRECISION,
  in_hndt   VARCHAR(10),
  in_wjmt   DOUBLE PRECISION,
  in_wjdt   VARCHAR(10),
  in_wjvt   DOUBLE PRECISION,
  in_sumt   DOUBLE PRECISION,
  in_bknm   VARCHAR(50),
  in_bkno   VARCHAR(50),
  in_bklm   VARCHAR(50),
  in_blku   VARCHAR(10),
  in_jigb   VARCHAR(10),
  in_seqn   VARCHAR(2),
  in_cgst   VARCHAR(1),
  in_wjst   VARCHAR(1),
  in_ccst   VARCHAR(1),
  in_insb   VARCHAR(6),
  in_mosb   VARCHAR(6),
  CONSTRAINT pk_me610t PRIMARY KEY (in_yymm, in_ilno)
);
CREATE INDEX me610t_in_clcd ON me610t (in_clcd);
CREATE INDEX me610t_in_cgcd ON me610t (in_cgcd);
CREATE INDEX me610t_in_mscd_in_gjcd ON me610t (in_mscd, in_gjcd);
CREATE INDEX me610t_in_kubn ON me610t (in_kubn);
CREATE INDEX me610t_in_aesb ON me610t (in_aesb);

-- Keyword charges billed.
CREATE TABLE me611t (
  in_clcd   VARCHAR(5)
);
CREATE INDEX me611t_in_clcd ON me611t (in_clcd);

-- Keyword settlements.
CREATE TABLE me620t (
  in_yymm   VARCHAR(6) NOT NULL,
  in_ilno   VARCHAR(3) NOT NULL,
  in_kubn   VARCHAR(10),
  in_clcd   VARCHAR(5),
  in_brcd   VARCHAR(5),
  in_cgcd   VARCHAR(5),
  in_mecd   VARCHAR(6),
  in_sbcd   VARCHAR(5),
  in_mscd   VARCHAR(5),
  in_gjcd   VARCHAR(20),
  in_desc   VARCHAR(200),
  in_dhcd   VARCHAR(5),
  in_dhul   DOUBLE PRECISION,
  in_aebn   VARCHAR(10),
  in_aetm   VARCHAR(10),
  in_aesb   VARCHAR(10),
  in_wjmt   DOUBLE PRECISION,
  in_wjvt   DOUBLE PRECISION,
  in_suul   DOUBLE PRECISION,
  in_sumt   DOUBLE PRECISION,
  in_suvt   DOUBLE PRECISION,
  in_dhmt   DOUBLE PRECISION,
  in_dhvt   DOUBLE PRECISION,
  in_cgdt   VARCHAR(10),
  in_wjdt   VARCHAR(10),
  in_indt   VARCHAR(10),
  in_wjst   VARCHAR(1),
  in_cgst   VARCHAR(1),
  in_jigb   VARCHAR(10),
  in_chng   VARCHAR(10),
  in_blku   VARCHAR(10),
  in_seqn   VARCHAR(2),
  in_bknm   VARCHAR(50),
  in_bkno   VARCHAR(50),
  in_bklm   VARCHAR(50),
  in_insb   VARCHAR(6),
  in_mosb   VARCHAR(6),
  CONSTRAINT pk_me620t PRIMARY KEY (in_yymm, in_ilno)
);
CREATE INDEX me620t_in_clcd ON me620t (in_clcd);
CREATE INDEX me620t_in_cgcd ON me620t (in_cgcd);
CREATE INDEX me620t_in_mscd_in_gjcd ON me620t (in_mscd, in_gjcd);
CREATE INDEX me620t_in_mecd_in_sbcd ON me620t (in_mecd, in_sbcd);
CREATE INDEX me620t_in_kubn ON me620t (in_kubn);
CREATE INDEX me620t_in_dhcd ON me620t (in_dhcd);
CREATE INDEX me620t_in_aesb ON me620t (in_aesb);
CREATE INDEX me620t_in_blku ON me620t (in_blku);

-- Keyword deposits and payments.
CREATE TABLE me630t (
  in_yymm   VARCHAR(6) NOT NULL,
  in_ilno   VARCHAR(4) NOT NULL,
  in_ijku   VARCHAR(1),
  in_kubn   VARCHAR(10),
  in_clcd   VARCHAR(5),
  in_mscd   VARCHAR(5),
  in_gjcd   VARCHAR(20),
  in_desc   VARCHAR(200),
  in_aebn   VARCHAR(10),
  in_aetm   VARCHAR(10),
  in_aesb   VARCHAR(10),
  in_inmt   DOUBLE PRECISION,
  in_jimt   DOUBLE PRECISION,
  in_exdt   VARCHAR(10),
  in_bknm   VARCHAR(50),
  in_bkno   VARCHAR(50),
  in_bklm   VARCHAR(50),
  in_insb   VARCHAR(10),
  in_mosb   VARCHAR(6),
  CONSTRAINT pk_me630t PRIMARY KEY (in_yymm, in_ilno)
);
CREATE INDEX me630t_in_clcd ON me630t (in_clcd);
CREATE INDEX me630t_in_mscd ON me630t (in_mscd);

-- Viral projects.
CREATE TABLE me651t (
  in_yymm   VARCHAR(6) NOT NULL,
  in_ilno   VARCHAR(4) NOT NULL,
  in_kubn   VARCHAR(1),
  in_ygyk   VARCHAR(10),
  in_clcd   VARCHAR(5),
  in_brcd   VARCHAR(3),
  in_cgcd   VARCHAR(5),
  in_amnt   DOUBLE PRECISION,
  in_vamt   DOUBLE PRECISION,
  in_amtt   DOUBLE PRECISION,
  in_aesb   VARCHAR(6),
  in_aetm   VARCHAR(4),
  in_aebn   VARCHAR(6),
  in_slsb   VARCHAR(6),
  in_sltm   VARCHAR(4),
  in_slbn   VARCHAR(6),
  in_sldt   VARCHAR(10),
  in_stdt   VARCHAR(10),
  in_jsdt   VARCHAR(10),
  in_desc   VARCHAR(100),
  in_bigo   VARCHAR(200),
  in_indt   VARCHAR(10),
  in_insb   VARCHAR(6),
  in_mosb   VARCHAR(6),
  CONSTRAINT pk_me651t PRIMARY KEY (in_yymm, in_ilno)
);
CREATE INDEX me651t_in_clcd ON me651t (in_clcd);
CREATE INDEX me651t_in_kubn ON me651t (in_kubn);
CREATE INDEX me651t_in_ygyk ON me651t (in_ygyk);
CREATE INDEX me651t_in_aesb ON me651t (in_aesb);
CREATE INDEX me651t_in_slsb ON me651t (in_slsb);

-- Re-agency rates; serial per re-agency.
CREATE TABLE me504t (
  in_mscd   VARCHAR(5) NOT NULL,
  in_ilno   VARCHAR(3) NOT NULL,
  in_clcd   VARCHAR(5),
  in_mecd   VARCHAR(6),
  in_sbcd   VARCHAR(20),
  in_msku   VARCHAR(1),
  in_youl   DOUBLE PRECISION,
  in_mddt   VARCHAR(10),
  in_bigo   VARCHAR(100),
  CONSTRAINT pk_me504t PRIMARY KEY (in_mscd, in_ilno)
);
CREATE INDEX me504t_in_clcd_in_mecd_in_sbcd ON me504t (in_clcd, in_mecd, in_sbcd);

-- Viral payment lines.
CREATE TABLE me652t (
  in_yymm   VARCHAR(6) NOT NULL,
  in_ilno   VARCHAR(4) NOT NULL,
  in_lino   VARCHAR(3) NOT NULL,
  in_word   VARCHAR(100),
  in_desc   VARCHAR(100),
  in_amnt   DOUBLE PRECISION,
  in_amvt   DOUBLE PRECISION,
  in_amtt   DOUBLE PRECISION,
  in_jinh   VARCHAR(1),
  in_wjcd   VARCHAR(5),
  in_dyyk   VARCHAR(10),
  in_dhmt   DOUBLE PRECISION,
  in_dhvt   DOUBLE PRECISION,
  in_dhtt   DOUBLE PRECISION,
  in_susu   DOUBLE PRECISION,
  in_stdt   VARCHAR(10),
  in_dsdt   VARCHAR(10),
  in_jiku   VARCHAR(1),
  in_sgku   VARCHAR(1),
  in_jist   VARCHAR(1),
  in_jidt   VARCHAR(10),
  in_indt   VARCHAR(10),
  in_insb   VARCHAR(6),
  in_mosb   VARCHAR(6),
  CONSTRAINT pk_me652t PRIMARY KEY (in_yymm, in_ilno, in_lino)
);
CREATE INDEX me652t_in_wjcd ON me652t (in_wjcd);
CREATE INDEX me652t_in_dyyk ON me652t (in_dyyk);

-- Keyword expense documents.
CREATE TABLE me638t (
  in_yymm   VARCHAR(6) NOT NULL,
  in_ilno   VARCHAR(3) NOT NULL,
  in_lino   VARCHAR(3) NOT NULL,
  in_clcd   VARCHAR(5),
  in_cgcd   VARCHAR(5),
  in_bncd   VARCHAR(4),
  in_tmcd   VARCHAR(4),
  in_sabn   VARCHAR(6),
  in_date   VARCHAR(10),
  in_redt   VARCHAR(10),
  in_jubn   VARCHAR(1),
  in_wjkb   VARCHAR(1),
  in_wjcd   VARCHAR(5),
  in_desc   VARCHAR(100),
  in_amnt   DOUBLE PRECISION,
  in_vamt   DOUBLE PRECISION,
  in_hamt   DOUBLE PRECISION,
  in_vtkb   VARCHAR(1),
  in_txyl   DOUBLE PRECISION,
  in_wjst   VARCHAR(1),
  in_bknm   VARCHAR(50),
  in_bkno   VARCHAR(50),
  in_bklm   VARCHAR(50),
  in_insb   VARCHAR(6),
  in_mosb   VARCHAR(6),
  CONSTRAINT pk_me638t PRIMARY KEY (in_yymm, in_ilno, in_lino)
);
CREATE INDEX me638t_in_cgcd ON me638t (in_cgcd);
CREATE INDEX me638t_in_wjcd ON me638t (in_wjcd);

-- Viral billing lines.
CREATE TABLE me653t (
  in_yymm   VARCHAR(6) NOT NULL,
  in_ilno   VARCHAR(4) NOT NULL,
  in_lino   VARCHAR(3) NOT NULL,
  in_desc   VARCHAR(100),
  in_cgdt   VARCHAR(10),
  in_cgmt   DOUBLE PRECISION,
  in_cgvt   DOUBLE PRECISION,
  in_cgtt   DOUBLE PRECISION,
  in_yjdt   VARCHAR(10),
  in_ipdt   VARCHAR(10),
  in_ipst   VARCHAR(1),
  in_sbno   VARCHAR(20),
  in_indt   VARCHAR(10),
  in_insb   VARCHAR(6),
  in_mosb   VARCHAR(6),
  CONSTRAINT pk_me653t PRIMARY KEY (in_yymm, in_ilno, in_lino)
);
