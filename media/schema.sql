-- Tables of the media module.
-- Codes are VARCHAR, dates VARCHAR(10) "yyyy-mm-dd", flags VARCHAR(1), amounts DOUBLE PRECISION.
-- Every column but the key is nullable and has no default: empty text and NULL mean
-- different things to some readers. No foreign keys: screens renumber and delete
-- parents in their own order.

-- Media codes.
CREATE TABLE me010t (
  mc_mecd   VARCHAR(6) NOT NULL,
  mc_menm   VARCHAR(100),
  mc_mscd   VARCHAR(5),
  mc_enme   VARCHAR(40),
  mc_jrku   VARCHAR(1),
  mc_jrcd   VARCHAR(2),
  mc_stat   VARCHAR(1),
  CONSTRAINT pk_me010t PRIMARY KEY (mc_mecd)
);
CREATE INDEX me010t_mc_mscd ON me010t (mc_mscd);
CREATE INDEX me010t_mc_menm ON me010t (mc_menm);

-- Media code lists by kind.
CREATE TABLE me020t (
  me_kubn   VARCHAR(2) NOT NULL,
  me_code   VARCHAR(10) NOT NULL,
  me_name   VARCHAR(50),
  CONSTRAINT pk_me020t PRIMARY KEY (me_kubn, me_code)
);

-- Rep companies.
CREATE TABLE repsdb (
  re_code   VARCHAR(10) NOT NULL,
  re_mscd   VARCHAR(5),
  re_rsnm   VARCHAR(100),
  CONSTRAINT pk_repsdb PRIMARY KEY (re_code)
);

-- Issued tax invoices and statements.
CREATE TABLE metaxt (
  tx_cgkb   VARCHAR(1) NOT NULL,
  tx_date   VARCHAR(10) NOT NULL,
  tx_ilno   VARCHAR(4) NOT NULL,
  tx_txgb   VARCHAR(1),
  tx_mekb   VARCHAR(10),
  tx_kubn   VARCHAR(1),
  tx_clcd   VARCHAR(5),
  tx_brcd   VARCHAR(1000),
  tx_cgcd   VARCHAR(5),
  tx_mscd   VARCHAR(5),
  tx_mecd   VARCHAR(6),
  tx_amnt   DOUBLE PRECISION,
  tx_amvt   DOUBLE PRECISION,
  tx_amn1   DOUBLE PRECISION,
  tx_amv1   DOUBLE PRECISION,
  tx_fmk1   VARCHAR(200),
  tx_ymm1   VARCHAR(7),
  tx_ydd1   VARCHAR(2),
  tx_ymm2   VARCHAR(2),
  tx_ydd2   VARCHAR(2),
  tx_fmk2   VARCHAR(100),
  tx_amn2   DOUBLE PRECISION,
  tx_amv2   DOUBLE PRECISION,
  CONSTRAINT pk_metaxt PRIMARY KEY (tx_cgkb, tx_date, tx_ilno)
);
CREATE INDEX metaxt_tx_date ON metaxt (tx_date);
CREATE INDEX metaxt_tx_cgkb_tx_mekb ON metaxt (tx_cgkb, tx_mekb);
CREATE INDEX metaxt_tx_clcd ON metaxt (tx_clcd);
CREATE INDEX metaxt_tx_mscd ON metaxt (tx_mscd);

-- Broadcast placements.
CREATE TABLE me110t (
  bm_yymm   VARCHAR(6) NOT NULL,
  bm_ilno   VARCHAR(4) NOT NULL,
  bm_mekb   VARCHAR(1),
  bm_clcd   VARCHAR(5),
  bm_brcd   VARCHAR(3),
  bm_bncd   VARCHAR(10),
  bm_tmcd   VARCHAR(10),
  bm_dhcd   VARCHAR(5),
  bm_mscd   VARCHAR(5),
  bm_mecd   VARCHAR(6),
  bm_prog   VARCHAR(100),
  bm_stdd   VARCHAR(10),
  bm_eddd   VARCHAR(10),
  bm_cgcd   VARCHAR(5),
  bm_sigb   VARCHAR(10),
  bm_bcdd   VARCHAR(20),
  bm_hosu   VARCHAR(10),
  bm_cost   DOUBLE PRECISION,
  bm_chco   DOUBLE PRECISION,
  bm_amnt   DOUBLE PRECISION,
  bm_yo1    VARCHAR(1),
  bm_yo2    VARCHAR(1),
  bm_yo3    VARCHAR(1),
  bm_yo4    VARCHAR(1),
  bm_yo5    VARCHAR(1),
  bm_yo6    VARCHAR(1),
  bm_yo7    VARCHAR(1),
  bm_sjnm   VARCHAR(100),
  bm_jick   VARCHAR(1),
  bm_susu   DOUBLE PRECISION,
  bm_invo   VARCHAR(1),
  bm_dmba   VARCHAR(1),
  bm_rscd   VARCHAR(4),
  bm_amvt   DOUBLE PRECISION,
  bm_suvt   DOUBLE PRECISION,
  bm_blhn   VARCHAR(30),
  bm_blsu   VARCHAR(30),
  bm_sabn   VARCHAR(10),
  bm_exec   VARCHAR(10),
  bm_yoyl   DOUBLE PRECISION,
  bm_secs   DOUBLE PRECISION,
  CONSTRAINT pk_me110t PRIMARY KEY (bm_yymm, bm_ilno)
);
CREATE INDEX me110t_bm_clcd_bm_brcd ON me110t (bm_clcd, bm_brcd);
CREATE INDEX me110t_bm_sabn ON me110t (bm_sabn);
CREATE INDEX me110t_bm_bncd_bm_tmcd ON me110t (bm_bncd, bm_tmcd);
CREATE INDEX me110t_bm_mecd ON me110t (bm_mecd);
CREATE INDEX me110t_bm_mscd ON me110t (bm_mscd);
CREATE INDEX me110t_bm_cgcd ON me110t (bm_cgcd);
CREATE INDEX me110t_bm_rscd ON me110t (bm_rscd);
CREATE INDEX me110t_bm_dhcd ON me110t (bm_dhcd);
CREATE INDEX me110t_bm_blhn ON me110t (bm_blhn);
CREATE INDEX me110t_bm_blsu ON me110t (bm_blsu);

-- Print placements.
CREATE TABLE me120t (
  pm_yymm   VARCHAR(6) NOT NULL,
  pm_ilno   VARCHAR(4) NOT NULL,
  pm_ingu   VARCHAR(1),
  pm_mecd   VARCHAR(6),
  pm_mscd   VARCHAR(5),
  pm_clcd   VARCHAR(5),
  pm_brcd   VARCHAR(3),
  pm_sjnm   VARCHAR(100),
  pm_cgcd   VARCHAR(5),
  pm_dhcd   VARCHAR(5),
  pm_bncd   VARCHAR(10),
  pm_tmcd   VARCHAR(10),
  pm_sabn   VARCHAR(10),
  pm_dnsu   VARCHAR(20),
  pm_siz1   DOUBLE PRECISION,
  pm_siz2   DOUBLE PRECISION,
  pm_colr   VARCHAR(1),
  pm_page   VARCHAR(10),
  pm_jong   VARCHAR(2),
  pm_jgrr   VARCHAR(2),
  pm_dnga   DOUBLE PRECISION,
  pm_amnt   DOUBLE PRECISION,
  pm_amvt   DOUBLE PRECISION,
  pm_susu   DOUBLE PRECISION,
  pm_suvt   DOUBLE PRECISION,
  pm_youl   DOUBLE PRECISION,
  pm_stdt   VARCHAR(10),
  pm_cgdt   VARCHAR(10),
  pm_exec   VARCHAR(10),
  pm_seqn   VARCHAR(6),
  pm_invo   VARCHAR(1),
  pm_kita   VARCHAR(100),
  pm_blhn   VARCHAR(30),
  pm_blsu   VARCHAR(30),
  pm_ordt   VARCHAR(10),
  CONSTRAINT pk_me120t PRIMARY KEY (pm_yymm, pm_ilno)
);
CREATE INDEX me120t_pm_clcd_pm_brcd ON me120t (pm_clcd, pm_brcd);
CREATE INDEX me120t_pm_sabn ON me120t (pm_sabn);
CREATE INDEX me120t_pm_bncd_pm_tmcd ON me120t (pm_bncd, pm_tmcd);
CREATE INDEX me120t_pm_mecd ON me120t (pm_mecd);
CREATE INDEX me120t_pm_mscd ON me120t (pm_mscd);
CREATE INDEX me120t_pm_cgcd ON me120t (pm_cgcd);
CREATE INDEX me120t_pm_dhcd ON me120t (pm_dhcd);
CREATE INDEX me120t_pm_blhn ON me120t (pm_blhn);
CREATE INDEX me120t_pm_blsu ON me120t (pm_blsu);

-- CATV placements.
CREATE TABLE me130t (
  ca_yymm   VARCHAR(6) NOT NULL,
  ca_ilno   VARCHAR(4) NOT NULL,
  ca_mekb   VARCHAR(1),
  ca_clcd   VARCHAR(5),
  ca_brcd   VARCHAR(3),
  ca_sjcd   VARCHAR(20),
  ca_sjnm   VARCHAR(100),
  ca_cgcd   VARCHAR(5),
  ca_dhcd   VARCHAR(5),
  ca_bncd   VARCHAR(10),
  ca_tmcd   VARCHAR(10),
  ca_sabn   VARCHAR(10),
  ca_mecd   VARCHAR(6),
  ca_mscd   VARCHAR(5),
  ca_prog   VARCHAR(100),
  ca_stdt   VARCHAR(10),
  ca_endt   VARCHAR(10),
  ca_cgdt   VARCHAR(10),
  ca_amnt   DOUBLE PRECISION,
  ca_amvt   DOUBLE PRECISION,
  ca_youl   DOUBLE PRECISION,
  ca_susu   DOUBLE PRECISION,
  ca_suvt   DOUBLE PRECISION,
  ca_exec   VARCHAR(10),
  ca_invo   VARCHAR(1),
  ca_seqn   VARCHAR(6),
  ca_blhn   VARCHAR(30),
  ca_blsu   VARCHAR(30),
  CONSTRAINT pk_me130t PRIMARY KEY (ca_yymm, ca_ilno)
);
CREATE INDEX me130t_ca_clcd_ca_brcd ON me130t (ca_clcd, ca_brcd);
CREATE INDEX me130t_ca_sabn ON me130t (ca_sabn);
CREATE INDEX me130t_ca_bncd_ca_tmcd ON me130t (ca_bncd, ca_tmcd);
CREATE INDEX me130t_ca_mecd ON me130t (ca_mecd);
CREATE INDEX me130t_ca_mscd ON me130t (ca_mscd);
CREATE INDEX me130t_ca_cgcd ON me130t (ca_cgcd);
CREATE INDEX me130t_ca_dhcd ON me130t (ca_dhcd);
CREATE INDEX me130t_ca_blhn ON me130t (ca_blhn);
CREATE INDEX me130t_ca_blsu ON me130t (ca_blsu);

-- Internet placements.
CREATE TABLE me140t (
  it_yymm   VARCHAR(6) NOT NULL,
  it_ilno   VARCHAR(4) NOT NULL,
  it_clcd   VARCHAR(5),
  it_brcd   VARCHAR(3),
  it_sjcd   VARCHAR(20),
  it_sjnm   VARCHAR(100),
  it_cgcd   VARCHAR(5),
  it_dhcd   VARCHAR(5),
  it_bncd   VARCHAR(10),
  it_tmcd   VARCHAR(10),
  it_sabn   VARCHAR(10),
  it_mecd   VARCHAR(6),
  it_mscd   VARCHAR(5),
  it_stdt   VARCHAR(10),
  it_endt   VARCHAR(10),
  it_cgdt   VARCHAR(10),
  it_amnt   DOUBLE PRECISION,
  it_amvt   DOUBLE PRECISION,
  it_youl   DOUBLE PRECISION,
  it_susu   DOUBLE PRECISION,
  it_suvt   DOUBLE PRECISION,
  it_exec   VARCHAR(10),
  it_invo   VARCHAR(1),
  it_seqn   VARCHAR(6),
  it_ipdt   VARCHAR(10),
  it_jidt   VARCHAR(10),
  it_blhn   VARCHAR(30),
  it_blsu   VARCHAR(30),
  CONSTRAINT pk_me140t PRIMARY KEY (it_yymm, it_ilno)
);
CREATE INDEX me140t_it_clcd_it_brcd ON me140t (it_clcd, it_brcd);
CREATE INDEX me140t_it_sabn ON me140t (it_sabn);
CREATE INDEX me140t_it_bncd_it_tmcd ON me140t (it_bncd, it_tmcd);
CREATE INDEX me140t_it_mecd ON me140t (it_mecd);
CREATE INDEX me140t_it_mscd ON me140t (it_mscd);
CREATE INDEX me140t_it_cgcd ON me140t (it_cgcd);
CREATE INDEX me140t_it_dhcd ON me140t (it_dhcd);
CREATE INDEX me140t_it_blhn ON me140t (it_blhn);
CREATE INDEX me140t_it_blsu ON me140t (it_blsu);

-- Outdoor placements.
CREATE TABLE me150t (
  oy_yymm   VARCHAR(6) NOT NULL,
  oy_ilno   VARCHAR(4) NOT NULL,
  oy_clcd   VARCHAR(5),
  oy_brcd   VARCHAR(3),
  oy_sjcd   VARCHAR(20),
  oy_sjnm   VARCHAR(100),
  oy_cgcd   VARCHAR(5),
  oy_dhcd   VARCHAR(5),
  oy_sido   VARCHAR(40),
  oy_jong   VARCHAR(20),
  oy_stdt   VARCHAR(10),
  oy_endt   VARCHAR(10),
  oy_cgdt   VARCHAR(10),
  oy_bncd   VARCHAR(10),
  oy_tmcd   VARCHAR(10),
  oy_sabn   VARCHAR(10),
  oy_mecd   VARCHAR(6),
  oy_menm   VARCHAR(100),
  oy_mscd   VARCHAR(5),
  oy_amnt   DOUBLE PRECISION,
  oy_amvt   DOUBLE PRECISION,
  oy_susu   DOUBLE PRECISION,
  oy_suvt   DOUBLE PRECISION,
  oy_youl   DOUBLE PRECISION,
  oy_exec   VARCHAR(10),
  oy_invo   VARCHAR(1),
  oy_seqn   VARCHAR(6),
  oy_blhn   VARCHAR(30),
  oy_blsu   VARCHAR(30),
  CONSTRAINT pk_me150t PRIMARY KEY (oy_yymm, oy_ilno)
);
CREATE INDEX me150t_oy_clcd_oy_brcd ON me150t (oy_clcd, oy_brcd);
CREATE INDEX me150t_oy_sabn ON me150t (oy_sabn);
CREATE INDEX me150t_oy_bncd_oy_tmcd ON me150t (oy_bncd, oy_tmcd);
CREATE INDEX me150t_oy_mecd ON me150t (oy_mecd);
CREATE INDEX me150t_oy_mscd ON me150t (oy_mscd);
CREATE INDEX me150t_oy_cgcd ON me150t (oy_cgcd);
CREATE INDEX me150t_oy_dhcd ON me150t (oy_dhcd);
CREATE INDEX me150t_oy_blhn ON me150t (oy_blhn);
CREATE INDEX me150t_oy_blsu ON me150t (oy_blsu);

-- Other placements.
CREATE TABLE me160t (
  ip_yymm   VARCHAR(6) NOT NULL,
  ip_ilno   VARCHAR(4) NOT NULL,
  ip_mekb   VARCHAR(1),
  ip_clcd   VARCHAR(5),
  ip_brcd   VARCHAR(3),
  ip_sjcd   VARCHAR(20),
  ip_sjnm   VARCHAR(100),
  ip_cgcd   VARCHAR(5),
  ip_dhcd   VARCHAR(5),
  ip_bncd   VARCHAR(10),
  ip_tmcd   VARCHAR(10),
  ip_sabn   VARCHAR(10),
  ip_mecd   VARCHAR(6),
  ip_mscd   VARCHAR(5),
  ip_prog   VARCHAR(100),
  ip_stdt   VARCHAR(10),
  ip_endt   VARCHAR(10),
  ip_cgdt   VARCHAR(10),
  ip_amnt   DOUBLE PRECISION,
  ip_amvt   DOUBLE PRECISION,
  ip_youl   DOUBLE PRECISION,
  ip_susu   DOUBLE PRECISION,
  ip_suvt   DOUBLE PRECISION,
  ip_exec   VARCHAR(10),
  ip_invo   VARCHAR(1),
  ip_seqn   VARCHAR(6),
  ip_blhn   VARCHAR(30),
  ip_blsu   VARCHAR(30),
  CONSTRAINT pk_me160t PRIMARY KEY (ip_yymm, ip_ilno)
);
CREATE INDEX me160t_ip_clcd_ip_brcd ON me160t (ip_clcd, ip_brcd);
CREATE INDEX me160t_ip_sabn ON me160t (ip_sabn);
CREATE INDEX me160t_ip_bncd_ip_tmcd ON me160t (ip_bncd, ip_tmcd);
CREATE INDEX me160t_ip_mecd ON me160t (ip_mecd);
CREATE INDEX me160t_ip_mscd ON me160t (ip_mscd);
CREATE INDEX me160t_ip_cgcd ON me160t (ip_cgcd);
CREATE INDEX me160t_ip_dhcd ON me160t (ip_dhcd);
CREATE INDEX me160t_ip_blhn ON me160t (ip_blhn);
CREATE INDEX me160t_ip_blsu ON me160t (ip_blsu);

-- Digital placements.
CREATE TABLE me170t (
  dt_yymm   VARCHAR(6) NOT NULL,
  dt_ilno   VARCHAR(4) NOT NULL,
  dt_kubn   VARCHAR(10),
  dt_clcd   VARCHAR(5),
  dt_brcd   VARCHAR(3),
  dt_sjnm   VARCHAR(100),
  dt_cgcd   VARCHAR(5),
  dt_mecd   VARCHAR(6),
  dt_mscd   VARCHAR(5),
  dt_rpcd   VARCHAR(10),
  dt_cgku   VARCHAR(1),
  dt_rpku   VARCHAR(1),
  dt_cgdt   VARCHAR(10),
  dt_rpdt   VARCHAR(10),
  dt_bncd   VARCHAR(10),
  dt_tmcd   VARCHAR(10),
  dt_sabn   VARCHAR(10),
  dt_stdt   VARCHAR(10),
  dt_endt   VARCHAR(10),
  dt_amnt   DOUBLE PRECISION,
  dt_amvt   DOUBLE PRECISION,
  dt_wjmt   DOUBLE PRECISION,
  dt_wjvt   DOUBLE PRECISION,
  dt_susu   DOUBLE PRECISION,
  dt_suvt   DOUBLE PRECISION,
  dt_youl   DOUBLE PRECISION,
  dt_mksu   DOUBLE PRECISION,
  dt_mkul   DOUBLE PRECISION,
  dt_exec   VARCHAR(10),
  dt_invo   VARCHAR(1),
  dt_seqn   VARCHAR(6),
  dt_adno   VARCHAR(30),
  dt_sdno   VARCHAR(30),
  dt_sgno   VARCHAR(30),
  dt_txkb   VARCHAR(10),
  dt_blhn   VARCHAR(30),
  dt_blsu   VARCHAR(30),
  dt_wdno   VARCHAR(30),
  dt_wgno   VARCHAR(30),
  dt_kita   VARCHAR(100),
  dt_mekb   VARCHAR(1),
  dt_dhcd   VARCHAR(5),
  CONSTRAINT pk_me170t PRIMARY KEY (dt_yymm, dt_ilno)
);
CREATE INDEX me170t_dt_clcd_dt_brcd ON me170t (dt_clcd, dt_brcd);
CREATE INDEX me170t_dt_sabn ON me170t (dt_sabn);
CREATE INDEX me170t_dt_bncd_dt_tmcd ON me170t (dt_bncd, dt_tmcd);
CREATE INDEX me170t_dt_mecd ON me170t (dt_mecd);
CREATE INDEX me170t_dt_mscd ON me170t (dt_mscd);
CREATE INDEX me170t_dt_cgcd ON me170t (dt_cgcd);
CREATE INDEX me170t_dt_rpcd ON me170t (dt_rpcd);
CREATE INDEX me170t_dt_adno ON me170t (dt_adno);
CREATE INDEX me170t_dt_sdno ON me170t (dt_sdno);

-- AOR placements.
CREATE TABLE me180t (
  bm_yymm   VARCHAR(6) NOT NULL,
  bm_ilno   VARCHAR(4) NOT NULL,
  bm_kubn   VARCHAR(1),
  bm_mekb   VARCHAR(1),
  bm_clcd   VARCHAR(5),
  bm_brcd   VARCHAR(3),
  bm_gucd   VARCHAR(5),
  bm_bncd   VARCHAR(10),
  bm_tmcd   VARCHAR(10),
  bm_sabn   VARCHAR(10),
  bm_amnt   DOUBLE PRECISION,
  bm_dsmt   DOUBLE PRECISION,
  bm_youl   DOUBLE PRECISION,
  bm_susu   DOUBLE PRECISION,
  bm_suvt   DOUBLE PRECISION,
  bm_neyg   VARCHAR(100),
  bm_sgdt   VARCHAR(10),
  bm_notx   VARCHAR(1),
  bm_adno   VARCHAR(30),
  bm_sdno   VARCHAR(30),
  bm_sjnm   VARCHAR(100),
  bm_amvt   DOUBLE PRECISION,
  bm_mecd   VARCHAR(6),
  CONSTRAINT pk_me180t PRIMARY KEY (bm_yymm, bm_ilno)
);
CREATE INDEX me180t_bm_clcd_bm_brcd ON me180t (bm_clcd, bm_brcd);
CREATE INDEX me180t_bm_gucd ON me180t (bm_gucd);
CREATE INDEX me180t_bm_adno ON me180t (bm_adno);
CREATE INDEX me180t_bm_sdno ON me180t (bm_sdno);
